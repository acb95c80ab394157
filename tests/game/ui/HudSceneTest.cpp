// The game's own scene, headless, through the screens a player sees: the idle screen, the
// readouts of a run, the checkpoint banner, the game-over menu and its restart, the sound switch.
#include "game/ui/GameLaunch.h"
#include "support/ServicesTestSupport.h"

#include "engine/audio/AudioListener.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHook.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Scalar.h"
#include "engine/sequence/SequencePlayer.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/play/Autopilot.h"
#include "game/results/GameSaveData.h"
#include "game/presentation/HUD.h"
#include "game/presentation/IntroOutroFade.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/generation/TrackGenerator.h"
#include "game/ui/Checkpoint.h"
#include "game/ui/GameOverMenu.h"
#include "game/ui/HolesCount.h"
#include "game/ui/SoundButton.h"
#include "tweening/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Testing::EndLaunch;
using Testing::Launch;

// Shuts down whatever an earlier test left running, then cleans up again afterwards. A test's own
// Launch has already ended by TearDown, so EndLaunch has to bear being called twice in a row. The
// folder is a member, so it outlives TearDown and is shared by all launches within one test.
class HudScene : public ::testing::Test {
protected:
    void SetUp() override { EndLaunch(); }
    void TearDown() override { EndLaunch(); }
    Testing::TemporaryDataFolder folder;
};

TEST_F(HudScene, TheIdleScreenShowsTheStoredBestAndStartingSwapsItForTheRunThenHidesTheHint) {
    Launch game(120);
    ASSERT_TRUE(game.loaded);
    EXPECT_EQ(game.TextAt("Idle/HighScore"), "HIGH SCORE: 120m");
    EXPECT_TRUE(game.CanvasAt("Idle")->enabled());
    EXPECT_FALSE(game.CanvasAt("InGame")->enabled());
    Engine::SceneObject* hint = game.Ui("Instructions")->sceneObject();
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(game.TextAt("Instructions"), "Drag or use the arrow keys");

    // The autopilot presses once it has landed.
    ASSERT_TRUE(game.StepUntil([&] { return game.started; }, 60 * 5));
    const float started = Engine::Time::time();
    EXPECT_FALSE(game.CanvasAt("Idle")->enabled());
    EXPECT_TRUE(game.CanvasAt("InGame")->enabled());
    EXPECT_TRUE(game.UiComponent<Engine::SequencePlayer>("InGame")->isPlaying());
    ASSERT_TRUE(game.StepUntil([&] { return !hint->activeSelf(); }, 60 * 10));
    EXPECT_NEAR(Engine::Time::time() - started, 4.0f, 2.0f / 60.0f);
}

// The line that says what the beacons are shows on the idle screen of a player who has never
// ridden; the first run that ends stores a best, and from the next load on it is gone.
TEST_F(HudScene, TheBeaconHintShowsOnTheIdleScreenOnlyUntilTheFirstRunHasBeenPlayed) {
    {
        Launch game;
        ASSERT_TRUE(game.loaded);
        EXPECT_TRUE(game.Ui("Instructions/MarkerHint")->sceneObject()->activeInHierarchy());
        EXPECT_EQ(game.TextAt("Instructions/MarkerHint"), "Beacons mark obstacles: steer clear");
        ASSERT_TRUE(game.RideToDeath());
    }
    EndLaunch();
    Launch game;
    ASSERT_TRUE(game.loaded);
    EXPECT_GT(Game::GameSaveData::highDistance(), 0);
    EXPECT_FALSE(game.Ui("Instructions/MarkerHint")->sceneObject()->activeSelf());
}

// The game-over menu may outlive the tube it listens to (a scene is taken down in any order):
// destroyed after it, the menu leaves the freed tube alone, and a tube destroyed after the menu
// calls nothing of it when it dies. Touching freed memory fails here under the sanitizers.
TEST_F(HudScene, TheGameOverMenuAndItsTubeGoInEitherOrder) {
    for (bool tubeFirst : {true, false}) {
        Launch game;
        ASSERT_TRUE(game.loaded);
        ASSERT_TRUE(game.StepUntil([&] { return game.started; }, 60 * 5));
        auto* menu = Engine::FindInScene<Game::UI::GameOverMenu>();
        ASSERT_NE(menu, nullptr);
        Engine::SceneObject* menuObject = menu->sceneObject();
        Engine::SceneObject* tubeObject = game.tube->sceneObject();
        if (tubeFirst) {
            Engine::Object::DestroyImmediate(tubeObject);
            Engine::Object::DestroyImmediate(menuObject);
        } else {
            Engine::Object::DestroyImmediate(menuObject);
            game.Puncture(5); // the tube dies with the menu gone
            ASSERT_TRUE(game.StepUntil([&] { return game.tube->dead(); }, 60 * 10));
            Engine::Object::DestroyImmediate(tubeObject);
        }
    }
}

TEST_F(HudScene, TheReadoutsFollowTheTubeFrameByFrameAndAHitPunchesTheHoleCount) {
    Launch game;
    ASSERT_TRUE(game.loaded);
    ASSERT_TRUE(game.StepUntil([&] { return game.started; }, 60 * 5));
    auto* distance = game.UiComponent<Engine::Text>("InGame/Distance");
    auto* fill = game.UiComponent<Engine::Image>("InGame/Pressure/Fill");
    auto* percent = game.UiComponent<Engine::Text>("InGame/Pressure/Percent");
    Engine::Transform* holes = game.Ui("InGame/Holes");
    // The two numbers round differently: a distance of 12.6 reads "13m", but a pressure of 0.996
    // reads "99%" because the percentage is cut off. The ASSERTs leave only this lambda, so the
    // frame loops carry on after a failure.
    const auto expectFollows = [&] {
        const std::string metres = std::to_string(Engine::Scalar::RoundToInt(game.tube->totalDistanceTraveled())) + "m";
        ASSERT_EQ(std::string(distance->text()), metres);
        ASSERT_FLOAT_EQ(fill->fillAmount(), game.tube->normalizedPressure());
        ASSERT_EQ(std::string(percent->text()),
                  std::to_string(static_cast<int>(game.tube->normalizedPressure() * 100.0f)) + "%");
    };
    for (int frame = 0; frame < 120; ++frame) {
        game.app.Step();
        expectFollows();
    }
    EXPECT_GT(game.tube->totalDistanceTraveled(), 5.0f);
    EXPECT_EQ(holes->localScale().x, 1.0f) << "the first frame's punch is long over";
    EXPECT_EQ(game.TextAt("InGame/Holes"), "x0");

    // Both holes are made before the next step, so the label goes from x0 straight to x2 in a
    // single frame.
    game.Puncture(2);
    game.app.Step();
    EXPECT_EQ(game.TextAt("InGame/Holes"), "x2");
    EXPECT_GT(holes->localScale().x, 1.5f) << "a change jumps to near the punch scale";
    float last = holes->localScale().x;
    bool shrank = true;
    // Stops as soon as the scale is back at 1, or after 60 frames. Each step must shrink it
    // strictly, so a second punch or a stalled animation fails, and the exact comparison
    // afterwards requires it to settle on 1 and not merely near it.
    for (int frame = 0; frame < 60 && holes->localScale().x > 1.0f; ++frame) {
        game.app.Step();
        shrank = shrank && holes->localScale().x < last;
        last = holes->localScale().x;
    }
    EXPECT_TRUE(shrank);
    EXPECT_EQ(holes->localScale().x, 1.0f);
    // The lost pressure reaches the gauge.
    for (int frame = 0; frame < 120; ++frame) {
        game.app.Step();
        expectFollows();
    }
    EXPECT_LT(fill->fillAmount(), 1.0f);
}

TEST_F(HudScene, ACheckpointShowsItsNumberWithTheHealedLinesOnlyAfterDamage) {
    Launch game;
    ASSERT_TRUE(game.loaded);
    Engine::Canvas* banner = game.CanvasAt("Checkpoint");
    Engine::SceneObject* patched = game.Ui("Checkpoint/Banner/HolesPatched")->sceneObject();
    Engine::SceneObject* restored = game.Ui("Checkpoint/Banner/PressureRestored")->sceneObject();
    auto* director = game.UiComponent<Engine::SequencePlayer>("Checkpoint");
    EXPECT_FALSE(banner->enabled());

    // A hole made once the end of the first section is in view, so the tube lives to reach it.
    auto* generator = Engine::FindInScene<Game::TrackGenerator>();
    ASSERT_TRUE(game.StepUntil([&] { return generator->activeSections().size() == 2; }, 60 * 60));
    game.Puncture(1);
    ASSERT_TRUE(game.StepUntil([&] { return game.tube->segmentIndex() == 1; }, 60 * 60)) << "no checkpoint";
    EXPECT_TRUE(banner->enabled());
    EXPECT_TRUE(director->isPlaying());
    EXPECT_EQ(game.TextAt("Checkpoint/Banner/Number"), "CHECKPOINT 1");
    EXPECT_TRUE(patched->activeSelf());
    EXPECT_TRUE(restored->activeSelf());
    ASSERT_TRUE(game.StepUntil([&] { return !director->isPlaying(); }, 60 * 10));
    EXPECT_FALSE(banner->enabled());
    EXPECT_FALSE(patched->activeSelf());
    EXPECT_FALSE(restored->activeSelf());

    // The second checkpoint shows the notices only if a heal changed something since the first.
    int heals = 0;
    game.tube->onHealed.Subscribe([&] { ++heals; });
    ASSERT_TRUE(game.StepUntil([&] { return game.tube->segmentIndex() == 2; }, 60 * 90)) << "no second checkpoint";
    EXPECT_TRUE(banner->enabled());
    EXPECT_EQ(game.TextAt("Checkpoint/Banner/Number"), "CHECKPOINT 2");
    EXPECT_EQ(patched->activeSelf(), heals > 0);
    EXPECT_EQ(restored->activeSelf(), heals > 0);
}

TEST_F(HudScene, DeathOpensTheMenuWithANewHighScoreExactlyWhenTheUnroundedDistanceBeatsTheBest) {
    // The same seed and the same punctures end at the same distance to the last bit, so a first
    // ride tells the distance the next ones end at.
    float distance = 0.0f;
    {
        Launch game(0);
        ASSERT_TRUE(game.loaded);
        EXPECT_FALSE(game.CanvasAt("GameOver")->enabled());
        ASSERT_TRUE(game.RideToDeath());
        distance = game.tube->totalDistanceTraveled();
        EXPECT_TRUE(game.CanvasAt("GameOver")->enabled());
        EXPECT_EQ(game.TextAt("GameOver/Panel/NewHighScore"), "NEW HIGH SCORE!");
        // The best shown is the new one.
        EXPECT_EQ(game.TextAt("GameOver/Panel/Best"),
                  "BEST: " + std::to_string(Engine::Scalar::RoundToInt(game.tube->totalDistanceTraveled())) + "m");
    }
    ASSERT_GT(distance, 1.0f);
    ASSERT_NE(distance, std::floor(distance));
    struct Case {
        int best;
        bool newHighScore;
    };
    for (const Case& c : {Case{static_cast<int>(std::floor(distance)), true}, Case{static_cast<int>(std::ceil(distance)), false}}) {
        EndLaunch();
        Launch game(c.best);
        ASSERT_TRUE(game.loaded);
        ASSERT_TRUE(game.RideToDeath());
        ASSERT_EQ(game.tube->totalDistanceTraveled(), distance);
        EXPECT_TRUE(game.CanvasAt("GameOver")->enabled());
        EXPECT_EQ(game.TextAt("GameOver/Panel/NewHighScore"), c.newHighScore ? "NEW HIGH SCORE!" : "") << c.best;
        // A best the run did not beat stays as it was; one it beat by less than a metre too.
        EXPECT_EQ(game.TextAt("GameOver/Panel/Best"),
                  "BEST: " + std::to_string(std::max(c.best, Engine::Scalar::RoundToInt(distance))) + "m");
        EXPECT_TRUE(game.UiComponent<Engine::SequencePlayer>("GameOver")->isPlaying());
    }
}

TEST_F(HudScene, RestartFadesOutThenReloadsAFreshSceneTenTimesOverWithNothingLeftBehind) {
    Launch game;
    ASSERT_TRUE(game.loaded);
    std::vector<Engine::Transform*> objects;
    Engine::FindAllInScene(objects, true);
    const std::size_t objectsAtLoad = objects.size();
    int tweensAtDeath = -1;
    for (int restart = 0; restart < 10; ++restart) {
        ASSERT_TRUE(game.RideToDeath()) << restart;
        if (tweensAtDeath < 0) {
            tweensAtDeath = Kinetra::Tween<>::activeTweenCount();
        }
        EXPECT_EQ(Kinetra::Tween<>::activeTweenCount(), tweensAtDeath) << restart;
        auto* menu = Engine::FindInScene<Game::UI::GameOverMenu>();
        ASSERT_NE(menu, nullptr);
        Engine::WeakRef<Game::HUD> oldHud(game.hud);
        Engine::WeakRef<Game::PlayerCharacterTube> oldTube(game.tube);
        auto* fade = Engine::FindInScene<Game::IntroOutroFade>();
        const float pressed = Engine::Time::time();
        menu->OnRestartClicked();
        EXPECT_TRUE(Engine::Canvas::On(*fade->sceneObject())->enabled());
        game.app.Step();
        ASSERT_TRUE(game.StepUntil([&] { return oldHud.get() == nullptr; }, 60)) << restart;
        EXPECT_NEAR(Engine::Time::time() - pressed, Game::UI::GameOverMenu::restartDelay, 2.0f / 60.0f);
        EXPECT_EQ(oldTube.get(), nullptr);
        game.Find();
        ASSERT_NE(game.hud, nullptr);
        EXPECT_EQ(game.tube->segmentIndex(), 0);
        EXPECT_FALSE(game.tube->dead());
        EXPECT_TRUE(game.CanvasAt("Idle")->enabled());
        EXPECT_FALSE(game.CanvasAt("GameOver")->enabled());
        Engine::FindAllInScene(objects, true);
        EXPECT_EQ(objects.size(), objectsAtLoad) << restart;
    }
}

TEST_F(HudScene, TheSoundSwitchStartsOnAndKeepsItsChoiceAcrossLaunches) {
    // Each pass is a launch of its own over the same folder, and its click sets what the next one
    // must find: on is switched off, the second launch starts off and is switched on, the third
    // starts on. The first value is the default, as nothing has been stored yet.
    for (bool on : {true, false, true}) {
        Launch game;
        ASSERT_TRUE(game.loaded);
        auto* icon = game.UiComponent<Engine::Image>("Idle/Sound");
        EXPECT_EQ(Game::UI::SoundButton::soundEnabled(), on);
        EXPECT_EQ(Engine::AudioListener::volume(), on ? 1.0f : 0.0f);
        EXPECT_EQ(icon->sprite()->name, on ? "SoundOn" : "SoundOff");
        // Volume and icon are read straight after the click with no step between, so the switch
        // has to act at once.
        game.UiComponent<Game::UI::SoundButton>("Idle/Sound")->OnClick();
        EXPECT_EQ(Engine::AudioListener::volume(), on ? 0.0f : 1.0f);
        EXPECT_EQ(icon->sprite()->name, on ? "SoundOff" : "SoundOn");
    }
}

} // namespace
