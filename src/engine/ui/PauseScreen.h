#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

class Canvas;

// A screen the game draws while the application is paused: the canvas on its own object is
// enabled while paused and disabled while running, whoever paused (the game's pause button, the
// platform losing the focus). While one is enabled in a loaded scene the platform leaves the
// pause to it: it draws no pause sign of its own and lets pointers through to the interface, so
// this screen's buttons (resume, settings) work.
class PauseScreen final : public Behaviour {
public:
    // Whether an enabled pause screen is in a loaded scene.
    static bool anyShown() { return _enabledCount > 0; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPausedChanged(bool paused);

    // Found on this object.
    Canvas* _canvas = nullptr;
    static inline int _enabledCount = 0;
};

} // namespace Engine
