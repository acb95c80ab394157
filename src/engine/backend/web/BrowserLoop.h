#pragma once

namespace Engine {
class Application;
}

namespace Engine::Backend {

class DesktopLoop;

// The game in a browser page: the window loop's frames run from the browser's animation frames
// (requestAnimationFrame) instead of a blocking loop, each one as long as the time since the
// last (at most 0.1 s). The page going hidden pauses the application, and showing it again
// resumes it when hiding was what paused it; the browser's back gesture is the back key
// (SDLK_AC_BACK, as a phone's back button is: it closes the open panel or pauses). After each
// frame that wrote to the data folder, the folder is copied to the browser's storage.
class BrowserLoop {
public:
    BrowserLoop() = delete;

    // Starts the frames and returns at once; `loop` and `app` must live as long as the page.
    static void Start(DesktopLoop& loop, Application& app);

    // Tells the game whether it has a keyboard to play with: a browser whose main pointer is a
    // finger (a phone, a tablet) has none until a key is pressed. Call it before the first scene
    // loads, so the screens say "tap" where there is nothing to click.
    static void ReportKeyboard();
};

} // namespace Engine::Backend
