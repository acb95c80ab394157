#include "engine/backend/DesktopLoop.h"

#include "engine/backend/PauseLabel.h"
#include "engine/core/Application.h"
#include "engine/core/BackKey.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PauseScreen.h"
#include "engine/ui/RectTransform.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace Engine::Backend {
namespace {

// A plain rectangle that dims the scene behind the overlay.
class Dimmer final : public Graphic {};

// Drawn over every canvas of the game.
constexpr int overlaySortingOrder = 32000;

RectTransform* Stretched(SceneObject* object) {
    RectTransform* rect = object->GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = object->AddComponent<RectTransform>();
    }
    rect->SetAnchorMin(Vector2(0.0f));
    rect->SetAnchorMax(Vector2(1.0f));
    rect->SetSizeDelta(Vector2(0.0f));
    rect->SetPivot(Vector2(0.5f));
    return rect;
}

} // namespace

std::unique_ptr<DesktopLoop> DesktopLoop::Open(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<DesktopLoop> loop(new DesktopLoop());
    loop->_window = Window::Open(settings, error);
    if (loop->_window == nullptr || !loop->_renderer.Start(error)) {
        return nullptr;
    }
    return loop;
}

DesktopLoop::~DesktopLoop() = default;

void DesktopLoop::ShowOverlay(bool shown) {
    SceneObject* overlay = _overlay.get();
    if (overlay == nullptr && !shown) {
        return;
    }
    if (overlay == nullptr) {
        // Kept across scene loads, so a reload while paused keeps the sign.
        overlay = SceneObject::Create("Pause overlay");
        overlay->SetActive(false);
        overlay->AddComponent<RectTransform>();
        overlay->AddComponent<Canvas>()->SetSortingOrder(overlaySortingOrder);
        SceneObject* dim = SceneObject::Create("Dim", overlay->transform());
        Stretched(dim);
        Dimmer* dimmer = dim->AddComponent<Dimmer>();
        dimmer->SetColor(Color(0.0f, 0.0f, 0.0f, 0.55f));
        dimmer->raycastTarget = false;
        SceneObject* sign = SceneObject::Create("Sign", overlay->transform());
        Stretched(sign);
        PauseLabel* label = sign->AddComponent<PauseLabel>();
        label->raycastTarget = false;
        Object::KeepAcrossLoads(overlay);
        _overlay = overlay;
    }
    overlay->SetActive(shown);
}

bool DesktopLoop::ownsPause() {
    return Application::paused() && !PauseScreen::anyShown();
}

bool DesktopLoop::Tick(Application& app, double deltaTime) {
    SDL_Event event;
    bool running = true;
    while (SDL_PollEvent(&event) != 0) {
        const WindowAction action = _input.Handle(event, *_window, !ownsPause());
        switch (action) {
        case WindowAction::Quit:
            running = false;
            break;
        case WindowAction::BackKey:
        case WindowAction::PauseKey:
            // Esc closes what is open on the screen first (the frame's event system hands it the
            // key); with nothing open it pauses as P does.
            if (action == WindowAction::BackKey && BackKey::taken()) {
                break;
            }
            if (Application::paused()) {
                Application::Resume();
            } else {
                Application::Pause();
            }
            break;
        case WindowAction::Suspend:
            Application::Pause();
            break;
        case WindowAction::PointerDown:
            if (ownsPause()) {
                Application::Resume();
            }
            break;
        case WindowAction::ToggleFullscreen:
            _window->ToggleFullscreen();
            break;
        case WindowAction::Resized:
            _window->SizeChanged();
            break;
        case WindowAction::None:
            break;
        }
    }
    const bool paused = Application::paused();
    if (_wasPaused && !paused) {
        // The first frame back is one frame long, not the time spent paused.
        _pacer.Restart();
    }
    _wasPaused = paused;
    ShowOverlay(ownsPause());
    app.Step(deltaTime);
    _window->Present();
    return running;
}

void DesktopLoop::Run(Application& app, int frames) {
    _pacer.Restart();
    double deltaTime = app.frameTime();
    for (int frame = 0; frames <= 0 || frame < frames; ++frame) {
        if (!Tick(app, deltaTime)) {
            return;
        }
        // Vsync alone would run at the display's rate, which may be above the game's.
        const int target = Application::targetFrameRate();
        _pacer.SetTarget(target > 0 ? target : 60);
        // A long stall (a breakpoint, a dragged window) is not one giant step of the game.
        deltaTime = std::min(_pacer.Wait(), 0.1);
    }
}

} // namespace Engine::Backend
