#pragma once

#include "engine/core/Script.h"

namespace Game {

class PlayerCharacterTube;

// Desktop steering: the arrow keys and A/D move the tube's lateral target at `_lateralRate`
// metres per second while held, through the same tube input the touch drag uses; Space or Enter
// starts the run as the first press does. It updates before the tube, so the tube's step of the
// same frame takes the keys' steering.
class KeyboardSteering : public Engine::Script {
public:
    // Metres of lateral target per second a steering key is held.
    float lateralRate() const { return _lateralRate; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    PlayerCharacterTube* _playerCharacter = nullptr;
    float _lateralRate = 0.0f;
};

} // namespace Game
