#pragma once

#include "engine/core/Script.h"

namespace Game {

class PlayerCharacterTube;

// Desktop steering: the arrow keys and A/D move the tube's lateral target at `_lateralRate`
// metres per second, scaled by the player's keyboard steering setting, while held, through the
// same tube input the touch drag uses; Space or Enter starts the run as the first press does.
// Keys do nothing while a settings panel is open. It updates before the tube, so the tube's step
// of the same frame takes the keys' steering.
class KeyboardSteering : public Engine::Script {
public:
    // Metres of lateral target per second a steering key is held: the tuned rate times the setting.
    float lateralRate() const;

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    PlayerCharacterTube* _playerCharacter = nullptr;
    float _lateralRate = 0.0f;
};

} // namespace Game
