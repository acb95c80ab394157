/*
 * Builds the window, sound, seeds and application in the order they depend on each other, then
 * loads a scene into them. Open must have succeeded before Start or the accessors are used, as
 * they dereference what it makes.
 */
#include "app/chute/WindowedGame.h"

#include "app/chute/ChuteRun.h"
#include "app/chute/ReplaySession.h"

#include <ostream>

namespace Chute {

WindowedGame::~WindowedGame() {
    // The application goes before the systems it runs (the renderer, the sound).
    _app.reset();
    // Set only once the window has opened. The event is static and its handler captures this
    // object, so the subscription must not outlive it.
    if (_holdSounds) {
        Engine::Application::onPausedChanged.Unsubscribe(*_holdSounds);
    }
}

bool WindowedGame::Open(const ChuteOptions& options, ReplaySession& session, std::ostream& err) {
    std::string error;
    Engine::Backend::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.samples = options.samples;
    _loop = Engine::Backend::DesktopLoop::Open(settings, error);
    if (_loop == nullptr) {
        err << "chute: " << error << '\n';
        return false;
    }
    // Without a sound device the game runs silent, with the null backend's system in its place.
    _audio.Open();
    _holdSounds = Engine::Application::onPausedChanged.Subscribe([this](bool paused) { _audio.SetPaused(paused); });
    Engine::Application::Settings appSettings;
    appSettings.seed = options.seed;
    // Replaces the system already listed for the audio phase; the renderer below is added as a
    // further entry.
    for (Engine::Application::SystemChoice& choice : appSettings.systems) {
        if (choice.phase == Engine::FramePhase::Audio) {
            choice.system = &_audio.system();
        }
    }
    appSettings.systems.push_back({Engine::FramePhase::Draw, &_loop->renderer()});
    _seeds.emplace(SeedsOf(options));
    _app = std::make_unique<Engine::Application>(appSettings);
    session.Attach(*_app);
    // Joined before Start, so that the first scene's build is noted. The recorder keeps a
    // reference to the seeds, which are therefore made first.
    if (!session.replaying()) {
        _runs.emplace(*_seeds).Attach(*_app);
    }
    return true;
}

bool WindowedGame::Start(const ChuteOptions& options, const std::string& scene, std::ostream& err) {
    if (!_app->Start(scene)) {
        err << "chute: the scene \"" << scene << "\" did not load\n";
        return false;
    }
    StartAutopilot(options);
    return true;
}

} // namespace Chute
