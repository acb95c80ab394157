#pragma once

#include <optional>
#include <string_view>

namespace Engine {
class Application;
}

namespace Chute {

// The game's screens a launch can open at once (chute --screen NAME), for screenshots and to look
// at one without playing to it.
enum class GameScreen { Idle, Checkpoint, Pause, Settings, GameOver, Leaderboard };

// The screen of a name ("idle", "checkpoint", "pause", "settings", "gameover", "leaderboard").
std::optional<GameScreen> GameScreenNamed(std::string_view name);
// The names, for the usage text.
const char* GameScreenNames();

// Plays the started game scene to the screen as a player would get there: past the fade-in for
// the idle screen and the settings panel (opened as its cog does); the autopilot riding for the
// rest: to the first checkpoint's banner, four seconds in and paused, or to the end of the run
// for the game-over menu and the leaderboard over it (opened as its button does). False with
// one line in `error` when the scene has no such screen or the run does not get there.
bool OpenScreen(Engine::Application& app, GameScreen screen, std::string& error);

} // namespace Chute
