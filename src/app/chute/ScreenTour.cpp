/*
 * Steps the application itself, frame by frame, until a wanted screen is up. The idle and settings
 * screens need only a fixed wait; the others switch on the autopilot and watch the tube's state to
 * know when to stop. Waits on the game have a frame cap, so a run that never gets there cannot
 * hold the call forever.
 */
#include "app/chute/ScreenTour.h"

#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/services/LeaderboardPanel.h"
#include "game/play/Autopilot.h"
#include "game/results/GameLeaderboards.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/ui/SettingsPanel.h"

#include <array>
#include <string>
#include <utility>

namespace Chute {
namespace {

constexpr std::array<std::pair<std::string_view, GameScreen>, 6> screenNames = {{
    {"idle", GameScreen::Idle},
    {"checkpoint", GameScreen::Checkpoint},
    {"pause", GameScreen::Pause},
    {"settings", GameScreen::Settings},
    {"gameover", GameScreen::GameOver},
    {"leaderboard", GameScreen::Leaderboard},
}};

// Past the scene's fade-in.
constexpr int fadeInFrames = 90;
// A run is over in well under an hour of the autopilot's riding.
constexpr int runFrameCap = 60 * 60 * 60;
// Long enough for a banner or the game-over menu to have come in.
constexpr int settleFrames = 45;

// Tests before each step and once more at the end, so it takes no step when the condition already
// holds, and a condition met by the very last step still counts. The test may run twice on the
// same frame, so it must change nothing.
template <class Done> bool StepUntil(Engine::Application& app, Done done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) {
        app.Step();
    }
    return done();
}

void Steps(Engine::Application& app, int frames) {
    for (int i = 0; i < frames; ++i) {
        app.Step();
    }
}

} // namespace

std::optional<GameScreen> GameScreenNamed(std::string_view name) {
    for (const auto& [screenName, screen] : screenNames) {
        if (screenName == name) {
            return screen;
        }
    }
    return std::nullopt;
}

// Written out apart from screenNames: a new screen has to be added to both.
const char* GameScreenNames() {
    return "idle, checkpoint, pause, settings, gameover, leaderboard";
}

bool OpenScreen(Engine::Application& app, GameScreen screen, std::string& error) {
    auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
    auto* pilot = Engine::FindInScene<Game::Autopilot>(true);
    if (tube == nullptr || pilot == nullptr) {
        error = "the scene has no tube and autopilot to open its screens with";
        return false;
    }
    if (screen == GameScreen::Idle || screen == GameScreen::Settings) {
        Steps(app, fadeInFrames);
        if (screen == GameScreen::Idle) {
            return true;
        }
        auto* panel = Engine::FindInScene<Game::UI::SettingsPanel>();
        if (panel == nullptr) {
            error = "the scene has no settings panel";
            return false;
        }
        panel->Open();
        app.Step();
        return true;
    }
    pilot->SetEnabled(true);
    if (screen == GameScreen::Checkpoint) {
        // Death is part of the condition so that a lost run ends the wait at once instead of
        // stepping on to the cap. It is tested again afterwards, since either event may have
        // stopped the wait.
        if (!StepUntil(app, [&] { return tube->segmentIndex() >= 1 || tube->dead(); }, runFrameCap) || tube->dead()) {
            error = "the run ended before its first checkpoint";
            return false;
        }
        Steps(app, settleFrames);
        return true;
    }
    if (screen == GameScreen::Pause) {
        StepUntil(app, [&] { return tube->startInput; }, runFrameCap);
        // Counted from when the run is seen to have started: 240 frames, four seconds at 60 a
        // second.
        Steps(app, 4 * 60);
        Engine::Application::Pause();
        app.Step();
        return true;
    }
    if (!StepUntil(app, [&] { return tube->dead(); }, runFrameCap)) {
        error = "the run did not end";
        return false;
    }
    Steps(app, settleFrames);
    if (screen == GameScreen::GameOver) {
        return true;
    }
    Game::GameLeaderboards::ShowLeaderboard();
    const bool shown = StepUntil(
        app,
        [] {
            // Looked up on each check: a panel not found yet only means waiting on, for up to 45
            // frames.
            const auto* board = Engine::FindInScene<Engine::LeaderboardPanel>();
            return board != nullptr && board->shown();
        },
        settleFrames);
    if (!shown) {
        error = "the leaderboard did not show";
    }
    return shown;
}

} // namespace Chute
