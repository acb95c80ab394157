// The game in a browser page. The page turns its address's query into the program's arguments
// (web/page.js): none to play, `autopilot&seed=S&frames=N` for a headless autopilot run that
// prints what `chute --headless --report` prints, `replay=<file>` to play a recording back.
#include "app/chute/ChuteOptions.h"
#include "app/chute/ChuteRun.h"
#include "app/chute/ReplaySession.h"
#include "app/chute/WindowedGame.h"
#include "engine/backend/web/BrowserLoop.h"
#include "engine/backend/web/BrowserStorage.h"
#include "engine/content/Resources.h"
#include "engine/services/DataFolder.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <iostream>
#include <span>

namespace {

// Tells the page the program has finished (a headless run, a replay, a failure to start).
void Finished(int status) {
    std::cout.flush();
    std::cerr.flush();
    EM_ASM({ Module.chuteFinished($0); }, status);
}

bool Headless(const Chute::ChuteOptions& options) {
    return options.help || options.headless || !options.replay.empty() || options.stats > 0 || options.benchRender;
}

} // namespace

int main(int argc, char** argv) {
    Chute::ChuteOptions options;
    std::string error;
    const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    if (!Chute::ParseOptions(arguments, options, error)) {
        std::cerr << error << '\n';
        Finished(2);
        return 2;
    }
    // The page is the display (there is no DISPLAY to find): SDL draws to its canvas.
    setenv("SDL_VIDEODRIVER", "emscripten", 0);
    // The data folder is the browser's storage, copied back after every frame that wrote to it.
    Engine::DataFolder::SetFileSystem(&Engine::Backend::BrowserStorage::files());
    if (options.dataDir.empty()) {
        options.dataDir = Engine::Backend::BrowserStorage::mountPoint;
    }
    if (Headless(options)) {
        const int status = Chute::Run(options, std::cout, std::cerr);
        Engine::Backend::BrowserStorage::Flush();
        Finished(status);
        return status;
    }
    std::string contentRoot;
    std::string scene;
    if (!Chute::ResolveScene(options.scene, contentRoot, scene, error)) {
        std::cerr << error << '\n';
        Finished(1);
        return 1;
    }
    Engine::Resources::SetContentRoot(contentRoot);
    Engine::DataFolder::SetPath(options.dataDir);
    // They live as long as the page: the browser runs the frames after main has returned.
    auto* session = new Chute::ReplaySession();
    auto* game = new Chute::WindowedGame();
    Engine::Backend::BrowserLoop::ReportKeyboard();
    if (!game->Open(options, *session, std::cerr) || !game->Start(options, scene, std::cerr)) {
        Finished(1);
        return 1;
    }
    Engine::Backend::BrowserLoop::Start(game->loop(), game->app());
    return 0;
}
