#pragma once

#include "engine/math/Color.h"

namespace Engine {
class FieldVisitor;
}

namespace Game {

// The look of one stage of a run: sky, fog and track colours, authored in gamma space.
struct ColorScheme {
    Engine::Color fogColor = Engine::Color::white();
    Engine::Color skyboxColor0 = Engine::Color::white();
    Engine::Color skyboxColor1 = Engine::Color::white();
    Engine::Color trackColor = Engine::Color::white();
    Engine::Color trackShadowColor = Engine::Color::white();

    void Fields(Engine::FieldVisitor& visitor);
};

} // namespace Game
