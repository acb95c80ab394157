// Two launches of the game's own scene over one data folder: the best distance of the first is
// the best the second starts with.
#include "support/ServicesTestSupport.h"

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHook.h"
#include "engine/services/Services.h"
#include "game/play/Autopilot.h"
#include "game/results/GameSaveData.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/track/WaterTrack.h"

#include <gtest/gtest.h>

namespace {

// One run of the game scene, pushed off the first open side; the distance it finished with.
int RideToTheOpenSide(Engine::Application& app) {
    auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
    // With the autopilot on, the push below could be steered back and the run would not end.
    if (auto* pilot = Engine::FindInScene<Game::Autopilot>(true)) {
        pilot->SetEnabled(false);
    }
    // -1 means no finish yet, so a finish at distance 0 still counts as one.
    int finished = -1;
    const auto id = Game::PlayerCharacterTube::onFinishGame.Subscribe([&](int distance, float) { finished = distance; });
    // The condition is tested before each step and once more after the last, so one met on the
    // final frame still counts.
    const auto stepUntil = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            app.Step();
        }
        return done();
    };
    bool rode = stepUntil([&] { return tube->onTrack(); }, 120);
    tube->startInput = true;
    // Once a stage has timed out, the later waits are skipped and the result is -1.
    rode = rode && stepUntil([&] {
               return tube->trackResult().track != nullptr &&
                      tube->trackResult().track->rightSideType() == Game::SideType::Open;
           }, 60 * 30);
    tube->input += 6.0f;
    rode = rode && stepUntil([&] { return finished >= 0; }, 60 * 20);
    // The handler writes to a local of this function, so it must be gone before the return.
    Game::PlayerCharacterTube::onFinishGame.Unsubscribe(id);
    return rode ? finished : -1;
}

TEST(GameSceneSave, TheBestDistanceOfOneLaunchIsTheBestOfTheNext) {
    Testing::TemporaryDataFolder folder;
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    Engine::Resources::InstallSceneLoader();
    const auto endLaunch = [] {
        Engine::SceneManager::Shutdown();
        Engine::StartupHook::ShutDownAll();
        Engine::Services::ShutDown();
    };
    // Clears whatever earlier tests in this process left running, so that the first launch starts
    // afresh on the empty folder.
    endLaunch();

    int distance = -1;
    {
        Engine::Application app({.seed = 11});
        ASSERT_TRUE(app.Start("Game"));
        EXPECT_EQ(Game::GameSaveData::highDistance(), 0);
        distance = RideToTheOpenSide(app);
        ASSERT_GT(distance, 0);
        EXPECT_EQ(Game::GameSaveData::highDistance(), distance);
        // Ends the launch while its application still exists, and before the file is looked for
        // below.
        endLaunch();
    }
    EXPECT_TRUE(folder.Exists("GameSaveData.dat"));
    {
        Engine::Application app({.seed = 11});
        ASSERT_TRUE(app.Start("Game"));
        // The best is read through a static call in the same process; with the launch ended in
        // between, it has to come from the folder.
        EXPECT_EQ(Game::GameSaveData::highDistance(), distance);
        endLaunch();
    }
}

} // namespace
