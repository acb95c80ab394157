#pragma once

#include "app/chute/ChuteOptions.h"
#include "app/chute/RunRecorder.h"
#include "app/chute/RunSeeds.h"
#include "engine/backend/AudioOutput.h"
#include "engine/backend/DesktopLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Event.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace Chute {

class ReplaySession;

// The game with a window, its sound and its application, made together and kept together: the
// desktop runs it in a blocking loop, the browser one frame per animation frame.
class WindowedGame {
public:
    WindowedGame() = default;
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Opens the window (without a sound device the game runs silent) and makes the application,
    // attached to the session. False with one line on `err`.
    bool Open(const ChuteOptions& options, ReplaySession& session, std::ostream& err);
    // Starts the scene, with the autopilot playing when the options ask. False with one line on
    // `err`.
    bool Start(const ChuteOptions& options, const std::string& scene, std::ostream& err);

    Engine::Backend::DesktopLoop& loop() { return *_loop; }
    Engine::Application& app() { return *_app; }

private:
    std::unique_ptr<Engine::Backend::DesktopLoop> _loop;
    Engine::AudioOutput _audio;
    // Sounds hold while the game is paused, whoever paused it.
    std::optional<Engine::Event<bool>::Id> _holdSounds;
    std::optional<RunSeeds> _seeds;
    // Every run of a launch that plays (not a replay), kept alone.
    std::optional<RunRecorder> _runs;
    std::unique_ptr<Engine::Application> _app;
};

} // namespace Chute
