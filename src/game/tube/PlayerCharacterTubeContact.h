#pragma once

#include "engine/math/Vector.h"

namespace Game {

// One thing the tube touched since its last step: a wall it is pressed into or an obstacle whose
// trigger it overlaps. The body simulation reads them to spin and dent the tube.
struct PlayerCharacterTubeContact {
    // From the thing touched towards the tube, unit length; a wall's inward normal.
    Engine::Vector3 normal{0.0f, 0.0f, 0.0f};
    // World point of the contact: an obstacle's centre, or where a wall meets the water.
    Engine::Vector3 position{0.0f, 0.0f, 0.0f};
    // Size of the thing touched; 0 for a wall.
    float radius = 0.0f;

    static const PlayerCharacterTubeContact none;
};

inline const PlayerCharacterTubeContact PlayerCharacterTubeContact::none{};

} // namespace Game
