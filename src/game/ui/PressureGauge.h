#pragma once

#include "engine/core/Script.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Game {
class PlayerCharacterTube;
}

namespace Game::UI {

// The tube's pressure as a gauge (filled every frame) and a whole percentage (written only when
// the whole number changes).
class PressureGauge : public Engine::Script {
public:
    // Fills the gauge and writes the percentage from the tube (the frame's step, after every
    // per-frame step).
    void UpdateReadout();

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void AfterUpdate() override;

private:
    PlayerCharacterTube* _tube = nullptr;
    Engine::Image* _fill = nullptr;
    Engine::Text* _pressure = nullptr;
    int _normalizedPressurePercent = 0;
};

} // namespace Game::UI
