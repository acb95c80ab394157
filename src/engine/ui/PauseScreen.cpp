#include "engine/ui/PauseScreen.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::PauseScreen, "PauseScreen");

void PauseScreen::OnCreate() {
    _canvas = Canvas::On(*sceneObject());
}

void PauseScreen::OnEnable() {
    ++_enabledCount;
    Application::onPausedChanged.Subscribe<&PauseScreen::OnPausedChanged>(this);
    // A scene loaded while paused (or a screen switched on then) shows at once.
    OnPausedChanged(Application::paused());
}

void PauseScreen::OnDisable() {
    --_enabledCount;
    Application::onPausedChanged.Unsubscribe<&PauseScreen::OnPausedChanged>(this);
}

void PauseScreen::OnPausedChanged(bool paused) {
    if (_canvas != nullptr) {
        _canvas->SetEnabled(paused);
    }
}

} // namespace Engine
