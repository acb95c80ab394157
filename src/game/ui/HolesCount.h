#pragma once

#include "engine/core/Script.h"

#include <limits>

namespace Engine {
class Text;
}

namespace Game {
class PlayerCharacterTube;
}

namespace Game::UI {

// The hole count, "x3", with a short punch of the label (this component's object) whenever the
// count changes: it jumps to `_punchScale` and settles back to 1 on a squared curve.
class HolesCount : public Engine::Script {
public:
    // Writes the hole count and moves its punch on (the frame's step, after every per-frame
    // step).
    void UpdateReadout();

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void AfterUpdate() override;

private:
    // Scales the object for the timer's place in the punch, then moves the timer on a frame.
    void ApplyPunchScale();

    PlayerCharacterTube* _tube = nullptr;
    Engine::Text* _holes = nullptr;
    float _punchDuration = 0.0f;
    float _punchScale = 1.0f;
    int _lastPlayerHoles = -1;
    float _punchTimer = std::numeric_limits<float>::max();
};

} // namespace Game::UI
