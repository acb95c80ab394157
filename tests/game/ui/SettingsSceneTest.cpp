// The player's settings in the game's own scene, headless: the idle screen's cog opens the panel,
// its buttons change each setting, the change is kept across launches and reaches what it changes.
#include "game/results/GameServicesFixture.h"
#include "game/ui/GameLaunch.h"
#include "support/InterfaceClick.h"
#include "support/ServicesTestSupport.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/BackKey.h"
#include "engine/core/Keyboard.h"
#include "engine/math/Scalar.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/services/Analytics.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/tube/Controller.h"
#include "game/settings/GameSettings.h"
#include "game/presentation/HighContrastColor.h"
#include "game/presentation/MusicPlayer.h"
#include "game/tube/KeyboardSteering.h"
#include "game/items/UpcomingObstacleMarker.h"
#include "game/items/UpcomingObstacles.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::GameSetting;
using Game::GameSettings;
using Testing::EndLaunch;
using Testing::Launch;

// Drives the loaded game scene from the outside and checks what the settings panel does to the
// settings, to the stored preferences and to the components that read them. A test may first write
// preference JSON into the temporary folder, then builds a Launch, which loads the scene, and
// moves it on with clicks, keys and steps. The JSON has to be in place before the Launch is built,
// because the values are expected to hold from the load on. The static helpers look things up in
// the scene of the current launch, so they are called only while a Launch is alive.
class SettingsScene : public ::testing::Test {
protected:
    void SetUp() override { EndLaunch(); }
    void TearDown() override { EndLaunch(); }

    // Looked up afresh on each call, since one test may go through several launches, each with its
    // own panel.
    static Game::UI::SettingsPanel* Panel() { return Engine::FindInScene<Game::UI::SettingsPanel>(); }
    // The path starts below the object that holds the SettingsPanel, so the leading "Panel/" in
    // the tests names a child of it, a sibling of "Shade".
    static Engine::Transform* InPanel(std::string_view path) { return Panel()->transform()->Find(path); }
    // Returns a copy, so a comparison with a literal compares characters and a later change of the
    // label cannot alter the result.
    static std::string Shown(std::string_view path) {
        return std::string(InPanel(path)->sceneObject()->GetComponent<Engine::Text>()->text());
    }
    // The player at the controls: no autopilot.
    static void Unpilot() {
        if (auto* pilot = Engine::FindInScene<Game::Autopilot>(true)) {
            pilot->SetEnabled(false);
        }
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so the folder
    // outlives each launch of the test.
    Testing::TemporaryDataFolder folder;
};

// The two launches sit in separate blocks: the first is destroyed before the second is built on
// the same folder.
TEST_F(SettingsScene, EverySettingStartsAtItsDefaultAndKeepsWhatThePanelSetAcrossALaunch) {
    struct Row {
        GameSetting setting;
        const char* button;
        // Clicks needed to get from before to after. The percentages of the steering rows move by
        // 25 a click, so two take 100 to 150; the music moves by 10, so three take 100 to 70.
        int presses;
        const char* label;
        int before;
        int after;
        const char* shownBefore;
        const char* shownAfter;
    };
    // In each row after differs from before, so the second launch cannot pass by falling back to
    // defaults. Sound has to stay the last row: the check of the stored file further down relies
    // on it.
    const Row rows[] = {
        {GameSetting::SteeringSensitivity, "Panel/SteeringSensitivity/Increase", 2,
         "Panel/SteeringSensitivity/Value", 100, 150, "100%", "150%"},
        {GameSetting::KeyboardSteeringRate, "Panel/KeyboardSteeringRate/Decrease", 1,
         "Panel/KeyboardSteeringRate/Value", 100, 75, "100%", "75%"},
        {GameSetting::ReducedCameraShake, "Panel/ReducedCameraShake/Switch", 1,
         "Panel/ReducedCameraShake/Switch/Label", 0, 1, "OFF", "ON"},
        {GameSetting::HighContrastPalette, "Panel/HighContrastPalette/Switch", 1,
         "Panel/HighContrastPalette/Switch/Label", 0, 1, "OFF", "ON"},
        {GameSetting::Analytics, "Panel/Analytics/Switch", 1, "Panel/Analytics/Switch/Label", 1, 0, "ON", "OFF"},
        {GameSetting::MusicVolume, "Panel/MusicVolume/Decrease", 3, "Panel/MusicVolume/Value", 100, 70, "100%", "70%"},
        {GameSetting::Sound, "Panel/Sound/Switch", 1, "Panel/Sound/Switch/Label", 1, 0, "ON", "OFF"},
    };
    // Declared outside the blocks because the second launch is measured against the values the
    // first one had at 100 percent.
    float tunedSensitivity = 0.0f;
    float tunedRate = 0.0f;
    {
        Launch game;
        ASSERT_TRUE(game.loaded);
        Unpilot();
        // Read before the first click, while both percentages are still 100. Read later, the base
        // would already contain the factor that the checks multiply in.
        tunedSensitivity = Engine::FindInScene<Game::Controller>()->sensitivity();
        tunedRate = Engine::FindInScene<Game::KeyboardSteering>()->lateralRate();
        // A base of zero would satisfy the scaled comparisons below whatever the setting did.
        EXPECT_GT(tunedSensitivity, 0.0f);
        EXPECT_GT(tunedRate, 0.0f);

        game.Click(game.Ui("Idle/Settings"));
        ASSERT_TRUE(Panel()->isOpen());
        for (const Row& row : rows) {
            SCOPED_TRACE(row.button);
            // Checked inside the loop, after the earlier rows were clicked, so it also shows that
            // those clicks did not touch this row's setting.
            EXPECT_EQ(GameSettings::Get(row.setting), row.before);
            EXPECT_EQ(Shown(row.label), row.shownBefore);
            for (int i = 0; i < row.presses; ++i) {
                game.Click(InPanel(row.button));
            }
            EXPECT_EQ(GameSettings::Get(row.setting), row.after);
            EXPECT_EQ(Shown(row.label), row.shownAfter);
        }
        // At once: the steering, the sound and its button on the idle screen.
        EXPECT_FLOAT_EQ(Engine::FindInScene<Game::Controller>()->sensitivity(), tunedSensitivity * 1.5f);
        EXPECT_FLOAT_EQ(Engine::FindInScene<Game::KeyboardSteering>()->lateralRate(), tunedRate * 0.75f);
        EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
        EXPECT_EQ(game.UiComponent<Engine::Image>("Idle/Sound")->sprite()->name, "SoundOff");
        // The percentage scales a level of 0.5, so 70 gives 0.35. Switching the sound off silences
        // the listener and leaves the volume of the source as it is.
        EXPECT_FLOAT_EQ(Engine::FindInScene<Game::MusicPlayer>()->source()->volume, 0.5f * 0.7f);

        // Keys and presses meant for the panel leave the run alone.
        Engine::Keyboard::Press(Engine::Key::Space);
        game.app.Step();
        Engine::Keyboard::Release(Engine::Key::Space);
        game.Click(Panel()->transform()->Find("Shade"));
        // Half a second more, so that a start that comes a little late would show as well.
        game.StepSeconds(0.5f);
        EXPECT_FALSE(game.started);

        // Done closes the panel and writes the preferences out there and then.
        game.Click(InPanel("Panel/Close"));
        EXPECT_FALSE(Panel()->isOpen());
        // Read while this launch is still running, so the value cannot have been written by its
        // shutdown.
        const std::vector<std::uint8_t> stored = folder.Read(Engine::Preferences::fileName);
        // (The sound, changed last, is written by nothing else.)
        EXPECT_NE(std::string(stored.begin(), stored.end()).find("\"_soundEnabled\": 0"), std::string::npos);
    }
    {
        Launch game;
        ASSERT_TRUE(game.loaded);
        Unpilot();
        for (const Row& row : rows) {
            SCOPED_TRACE(row.button);
            EXPECT_EQ(GameSettings::Get(row.setting), row.after);
            // The panel has not been opened in this launch, so its labels must already show the
            // stored values after the load.
            EXPECT_EQ(Shown(row.label), row.shownAfter);
        }
        EXPECT_FLOAT_EQ(Engine::FindInScene<Game::Controller>()->sensitivity(), tunedSensitivity * 1.5f);
        EXPECT_FLOAT_EQ(Engine::FindInScene<Game::KeyboardSteering>()->lateralRate(), tunedRate * 0.75f);
        EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
        EXPECT_FALSE(Engine::Analytics::enabled());
        EXPECT_EQ(game.UiComponent<Engine::Image>("Idle/Sound")->sprite()->name, "SoundOff");
    }
}

TEST_F(SettingsScene, AStoredValueTheSettingCannotTakeReadsAsItsDefault) {
    // The scales take 25 to 300 and the switches 0 or 1. 24 and 301 lie one outside, and the
    // expected result is the default of 100, not the nearest end. A switch stored as 2 or -1 reads
    // as 0, so it is not treated as "anything but zero is on".
    const struct {
        const char* preferences;
        int steering, keyboard, shake, palette;
    } cases[] = {
        {R"({"_steeringSensitivityPercent": 0, "_keyboardSteeringRatePercent": 301,
             "_reducedCameraShake": 2, "_highContrastPalette": -1})",
         100, 100, 0, 0},
        {R"({"_steeringSensitivityPercent": 24, "_keyboardSteeringRatePercent": -100,
             "_reducedCameraShake": 7, "_highContrastPalette": 1000})",
         100, 100, 0, 0},
        // The ends of the ranges are values the settings take.
        {R"({"_steeringSensitivityPercent": 25, "_keyboardSteeringRatePercent": 300,
             "_reducedCameraShake": 1, "_highContrastPalette": 1})",
         25, 300, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferences);
        // Written before the Launch of this pass is built. The Launch of the previous pass has
        // ended with its loop body, so it cannot write over this text.
        folder.Write(Engine::Preferences::fileName, std::string_view(c.preferences));
        Launch game;
        ASSERT_TRUE(game.loaded);
        EXPECT_EQ(GameSettings::Get(GameSetting::SteeringSensitivity), c.steering);
        EXPECT_EQ(GameSettings::Get(GameSetting::KeyboardSteeringRate), c.keyboard);
        EXPECT_EQ(GameSettings::Get(GameSetting::ReducedCameraShake), c.shake);
        EXPECT_EQ(GameSettings::Get(GameSetting::HighContrastPalette), c.palette);
    }
}

// The colour each item renderer draws "_Color" with, against the high-contrast one it has.
void ExpectItemColours(bool highContrast) {
    const int colorId = Engine::Shader::PropertyId("_Color");
    std::vector<Game::HighContrastColor*> colours;
    Engine::FindAllInScene(colours);
    // With no item found the loop would check nothing and still pass.
    ASSERT_FALSE(colours.empty());
    for (const Game::HighContrastColor* colour : colours) {
        const auto* renderer = colour->GetComponent<Engine::MeshRenderer>();
        const Engine::MaterialPropertyBlock* block = renderer->materialPropertyBlock(0);
        // A colour in the property block overrides the one in the material, so the block is asked
        // first and the shared material only when the block has no "_Color".
        const Engine::Color drawn = block != nullptr && block->HasColor(colorId)
                                        ? block->GetColor(colorId)
                                        : renderer->sharedMaterial()->GetColor(colorId);
        // With the palette off, both a block without the colour and a block that holds the
        // material's own colour pass.
        const Engine::Color expected =
            highContrast ? colour->highContrastColor() : renderer->sharedMaterial()->GetColor(colorId);
        EXPECT_EQ(drawn, expected) << colour->sceneObject()->name;
        EXPECT_EQ(colour->showsHighContrast(), highContrast);
    }
}

void ExpectMarkerColours(const Game::UpcomingObstacles& markers, bool highContrast) {
    ASSERT_GT(markers.markerCount(), 0);
    const Engine::Color tint = highContrast ? markers.highContrastMarkerColor() : markers.markerColor();
    for (int i = 0; i < markers.markerCount(); ++i) {
        const Engine::Color shown = markers.marker(i)->color();
        // Alpha is set to 1 on both sides, so only red, green and blue are compared and a marker
        // may be partly transparent.
        EXPECT_EQ(Engine::Color(shown.r, shown.g, shown.b, 1.0f), Engine::Color(tint.r, tint.g, tint.b, 1.0f)) << i;
    }
}

TEST_F(SettingsScene, TheHighContrastPaletteColoursItemsAndMarkersFromTheLoadAndSwitchesAtOnce) {
    folder.Write(Engine::Preferences::fileName, std::string_view(R"({"_highContrastPalette": 1})"));
    Launch game;
    ASSERT_TRUE(game.loaded);
    auto* markers = Engine::FindInScene<Game::UpcomingObstacles>();
    ASSERT_NE(markers, nullptr);
    // If the two tints were equal, the marker checks would pass with the palette in either state.
    EXPECT_NE(markers->markerColor(), markers->highContrastMarkerColor());
    // Nothing here presses a key and the autopilot is left on, so the run starts without the
    // player. Waiting for three markers makes the colour check cover more than one.
    ASSERT_TRUE(game.StepUntil([&] { return game.started && markers->markerCount() >= 3; }, 60 * 30));
    ExpectItemColours(true);
    ExpectMarkerColours(*markers, true);

    // Off comes first because the scene was loaded with the palette on; that way each pass is a
    // real change.
    for (bool on : {false, true}) {
        GameSettings::Set(GameSetting::HighContrastPalette, on ? 1 : 0);
        // The items are checked straight after the call, with no step between, while the markers
        // are given one step to take the new tint.
        ExpectItemColours(on);
        game.app.Step();
        ExpectMarkerColours(*markers, on);
    }
}

TEST_F(SettingsScene, WithAnalyticsOffAFinishedRunSendsNoEvent) {
    // The pass with analytics on is the control: it expects exactly one event, so the zero of the
    // other pass cannot come from a run that has nothing to send.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "analytics on" : "analytics off");
        // Declared before the Launch, so it is destroyed after it; the recording service fills
        // this vector while the game runs.
        std::vector<Testing::RecordedAnalytics::Event> events;
        Launch game;
        ASSERT_TRUE(game.loaded);
        // Installed after the load, so only what is sent from here on is counted.
        Engine::Analytics::SetService(std::make_unique<Testing::RecordedAnalytics>(events));
        GameSettings::Set(GameSetting::Analytics, on ? 1 : 0);
        ASSERT_TRUE(game.RideToDeath());
        // One more step after the death, so an event sent in the step that follows it is counted
        // too.
        game.app.Step();
        EXPECT_EQ(events.size(), on ? 1u : 0u);
    }
}

TEST_F(SettingsScene, AScalesButtonIsDimmedAndDoesNothingAtTheEndOfItsRange) {
    // With steps of 25, 50 goes down to 25 and 275 up to 300, and the click that reaches the end
    // must dim its own button. At 25 or 300 the click towards the end changes nothing. From 100 to
    // 125 both buttons stay usable.
    const struct {
        const char* preferences;
        const char* pressed;
        int before, after;
        bool decreaseUsable, increaseUsable;
    } cases[] = {
        {R"({"_steeringSensitivityPercent": 25})", "Decrease", 25, 25, false, true},
        {R"({"_steeringSensitivityPercent": 50})", "Decrease", 50, 25, false, true},
        {R"({"_steeringSensitivityPercent": 300})", "Increase", 300, 300, true, false},
        {R"({"_steeringSensitivityPercent": 275})", "Increase", 275, 300, true, false},
        {R"({"_steeringSensitivityPercent": 100})", "Increase", 100, 125, true, true},
    };
    // Checks that the two signs of a usable button agree, enabled with alpha 1 or disabled with
    // alpha 0.35, and returns the enabled state for the caller to compare.
    const auto usable = [](std::string_view button) {
        Engine::Transform* at = InPanel(std::string("Panel/SteeringSensitivity/") + std::string(button));
        const bool enabled = at->sceneObject()->GetComponent<Engine::Button>()->enabled();
        const float alpha = Engine::CanvasGroup::On(*at->sceneObject())->alpha();
        EXPECT_EQ(alpha, enabled ? 1.0f : 0.35f) << button;
        return enabled;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferences);
        folder.Write(Engine::Preferences::fileName, std::string_view(c.preferences));
        Launch game;
        ASSERT_TRUE(game.loaded);
        Unpilot();
        game.Click(game.Ui("Idle/Settings"));
        EXPECT_EQ(GameSettings::Get(GameSetting::SteeringSensitivity), c.before);
        // The click is made even where the button is already disabled, since that it has no effect
        // is what the cases at 25 and 300 check.
        game.Click(InPanel(std::string("Panel/SteeringSensitivity/") + c.pressed));
        EXPECT_EQ(GameSettings::Get(GameSetting::SteeringSensitivity), c.after);
        EXPECT_EQ(Shown("Panel/SteeringSensitivity/Value"), std::to_string(c.after) + "%");
        // Asked after the click, so the expected states belong to the value in after, not to the
        // one in before.
        EXPECT_EQ(usable("Decrease"), c.decreaseUsable);
        EXPECT_EQ(usable("Increase"), c.increaseUsable);
        // The other scale, at its default, is unaffected.
        EXPECT_TRUE(InPanel("Panel/KeyboardSteeringRate/Decrease")->sceneObject()->GetComponent<Engine::Button>()->enabled());
    }
}

TEST_F(SettingsScene, TheBackKeyClosesTheOpenPanelAndLeavesThePauseAsItWas) {
    Launch game;
    ASSERT_TRUE(game.loaded);
    Unpilot();
    // The pointer can be kept here because the whole test runs in a single launch.
    auto* panel = Panel();
    // Nothing open: the key is the platform's (the desktop pauses on it).
    EXPECT_FALSE(Engine::BackKey::taken());

    // Opened on the idle screen: closed by Esc, the change written out, the run not started.
    game.Click(game.Ui("Idle/Settings"));
    // Gives the closing something to write: the stored 0 looked for below comes from this click.
    game.Click(InPanel("Panel/Sound/Switch"));
    ASSERT_TRUE(panel->isOpen());
    EXPECT_TRUE(Engine::BackKey::taken());
    game.PressKey(Engine::Key::Escape);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(Engine::BackKey::taken());
    const std::vector<std::uint8_t> stored = folder.Read(Engine::Preferences::fileName);
    EXPECT_NE(std::string(stored.begin(), stored.end()).find("\"_soundEnabled\": 0"), std::string::npos);
    EXPECT_FALSE(game.started);

    // Opened from the pause screen: closed, and the game stays paused.
    game.PressKey(Engine::Key::Space);
    ASSERT_TRUE(game.StepUntil([&] { return game.started; }, 60));
    Engine::Application::Pause();
    // The step after pausing lets the pause screen come up before its button is clicked.
    game.app.Step();
    game.Click(Engine::FindInScene<Game::UI::PauseMenu>()->transform()->Find("Panel/Settings"));
    ASSERT_TRUE(panel->isOpen());
    game.PressKey(Engine::Key::Escape);
    EXPECT_FALSE(panel->isOpen());
    // The same Escape must not also act on the pause: it closes the panel and goes no further.
    EXPECT_TRUE(Engine::Application::paused());
    EXPECT_FALSE(Engine::BackKey::taken());
    // The pause was set through a static call and not through this Launch, so it is lifted before
    // the test ends.
    Engine::Application::Resume();
}

TEST_F(SettingsScene, WithoutAKeyboardTheKeyboardRowIsHiddenAndThePanelClosesUpAroundIt) {
    // The rows' and the panel's heights on the screen, with a keyboard and without.
    std::vector<float> heights[2];
    float panelHeight[2] = {};
    float panelCentre[2] = {};
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "touch only");
        // Set before the Launch because the layout is decided by what is present during the load.
        Engine::Keyboard::SetPresent(keyboard);
        Launch game;
        ASSERT_TRUE(game.loaded);
        // Put back right after the load, so the layout measured below must have been settled by
        // then, and the next user of this shared state finds a keyboard again.
        Engine::Keyboard::SetPresent(true);
        EXPECT_EQ(InPanel("Panel/KeyboardSteeringRate")->sceneObject()->activeSelf(), keyboard);
        // The order fixes the indices used at the end: 0 and 1 lie above the keyboard row, 2 to 4
        // below it. The keyboard row itself is left out because it is hidden in one of the passes.
        for (const char* row : {"Panel/Title", "Panel/SteeringSensitivity", "Panel/ReducedCameraShake", "Panel/Sound",
                                "Panel/Close"}) {
            heights[keyboard ? 0 : 1].push_back(Testing::ScreenCentreOf(InPanel(row)).y);
        }
        Engine::Vector3 corners[4];
        Engine::RectTransform::Of(InPanel("Panel"))->GetWorldCorners(corners);
        // Corners 0 and 2 are opposite ones, so the difference of their y is the full height.
        panelHeight[keyboard ? 0 : 1] = corners[2].y - corners[0].y;
        panelCentre[keyboard ? 0 : 1] = Testing::ScreenCentreOf(InPanel("Panel")).y;
        // The hint speaks of the keys only where there are some.
        EXPECT_EQ(game.TextAt("Instructions"), keyboard ? "Drag or use the arrow keys" : "Drag to steer");
    }
    // The keyboard row sat halfway between the steering row and the next one measured.
    const float rowSpacing = (heights[0][1] - heights[0][2]) / 2.0f;
    // Height grows upwards, so the steering row has the larger y. With rows at 300 and 200 the
    // spacing is 50.
    EXPECT_GT(rowSpacing, 0.0f);
    // The panel loses exactly one row and keeps its centre, so its top edge comes down by half a
    // spacing and its bottom edge rises by half.
    EXPECT_FLOAT_EQ(panelHeight[1], panelHeight[0] - rowSpacing);
    EXPECT_FLOAT_EQ(panelCentre[1], panelCentre[0]);
    for (std::size_t i = 0; i < heights[0].size(); ++i) {
        // Rows above the gap move down by half a spacing and rows below it move up by half. With a
        // spacing of 50, steering goes from 300 to 275 and camera shake from 200 to 225, which
        // leaves them one spacing apart.
        EXPECT_FLOAT_EQ(heights[1][i], heights[0][i] + (i < 2 ? -0.5f : 0.5f) * rowSpacing) << i;
    }
}

} // namespace
