#pragma once

#include "engine/core/Script.h"

namespace Engine {
class Text;
}

namespace Game {
class PlayerCharacterTube;
}

namespace Game::UI {

// The distance of the run in whole metres, "123m" (halves round to even).
class TotalDistance : public Engine::Script {
public:
    // Writes the distance label from the tube (the frame's step, after every per-frame step).
    void UpdateReadout();

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void AfterUpdate() override;

private:
    PlayerCharacterTube* _tube = nullptr;
    Engine::Text* _text = nullptr;
};

} // namespace Game::UI
