#include "engine/backend/web/BrowserLoop.h"

#include "engine/backend/DesktopLoop.h"
#include "engine/backend/web/BrowserStorage.h"
#include "engine/core/Application.h"
#include "engine/core/Keyboard.h"

#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace Engine::Backend {
namespace {

struct Running {
    DesktopLoop* loop = nullptr;
    Application* app = nullptr;
    double lastMilliseconds = 0.0;
    // Whether the page going hidden paused the game (so showing it again resumes it).
    bool pausedByHiding = false;
    bool drewFirstFrame = false;
};

Running running;

void Frame() {
    const double now = emscripten_get_now();
    // A long stall (the tab in the background, a breakpoint) is not one giant step of the game.
    const double deltaTime = std::min((now - running.lastMilliseconds) / 1000.0, 0.1);
    running.lastMilliseconds = now;
    running.loop->Tick(*running.app, deltaTime > 0.0 ? deltaTime : running.app->frameTime());
    BrowserStorage::FlushIfWritten();
    if (!running.drewFirstFrame) {
        running.drewFirstFrame = true;
        // The page takes its loading screen away.
        EM_ASM({ if (Module.chuteFirstFrame) Module.chuteFirstFrame(); });
    }
}

// Hiding the page and leaving it for another window pause the game alike; coming back resumes
// it when that was what paused it.
void Away(bool away) {
    if (away) {
        if (!Application::paused()) {
            Application::Pause();
            running.pausedByHiding = true;
        }
        // Whatever is still unwritten goes now: a hidden page may be closed without warning.
        BrowserStorage::Flush();
    } else {
        if (running.pausedByHiding && Application::paused()) {
            Application::Resume();
        }
        running.pausedByHiding = false;
        // The first frame back is one frame long, not the time spent hidden.
        running.lastMilliseconds = emscripten_get_now();
    }
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Away(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL FocusChanged(int type, const EmscriptenFocusEvent*, void*) {
    if (type == EMSCRIPTEN_EVENT_BLUR) {
        Keyboard::ReleaseAll();
    }
    Away(type == EMSCRIPTEN_EVENT_BLUR);
    return EM_FALSE;
}

void PushKey(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

} // namespace

void BrowserLoop::ReportKeyboard() {
    const bool fingerFirst = EM_ASM_INT({ return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0;
    Keyboard::SetPresent(!fingerFirst);
}

void BrowserLoop::Start(DesktopLoop& loop, Application& app) {
    running.loop = &loop;
    running.app = &app;
    running.lastMilliseconds = emscripten_get_now();
    // These replace SDL's own handlers (a null handler removes those), which would only report
    // the change in the next frame, and a hidden page draws none.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &VisibilityChanged);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &FocusChanged);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &FocusChanged);
    emscripten_set_main_loop(&Frame, 0, 0);
}

} // namespace Engine::Backend

// The page calls this on the browser's back gesture (popstate).
extern "C" EMSCRIPTEN_KEEPALIVE void chute_back_key() {
    Engine::Backend::PushKey(SDL_KEYDOWN);
    Engine::Backend::PushKey(SDL_KEYUP);
}
