#pragma once

#include "engine/math/Vector.h"

#include <vector>

namespace Game {

// One point of the outline that a piece's edge sweeps along its path, in the plane of the
// cross-section: `out` metres outwards from the water's edge (away from the centre line), `up`
// metres above the surface, with the outline's outward normal in the same plane and `u`, the
// distance along the outline from the water's edge.
struct WaterTrackEdgePoint {
    float out = 0.0f;
    float up = 0.0f;
    Engine::Vector2 normal{0.0f, 1.0f}; // (out, up)
    float u = 0.0f;
};

// The cross-sections of a piece's shell, which all start at the water's edge and run outwards:
// a wall (its inner face, the rounded top and the outer face down to the underside) and the lip
// of an open side (a low rounded rim on the water's edge that falls away outwards to the
// underside). Both end `thickness` outside the edge and `thickness` below the surface, where the
// flat underside of the shell runs across beneath the water.
class WaterTrackEdgeProfile {
public:
    WaterTrackEdgeProfile() = delete;

    // Straight pieces that make up each quarter turn of the rounded parts.
    static constexpr int quarterTurnSegments = 2;

    // The wall rises straight from the water to `height` (its rounded top included) and is
    // `thickness` thick. A height below the thickness is raised to it, so the top stays round.
    static std::vector<WaterTrackEdgePoint> Wall(float height, float thickness);
    // How high a lip rises above the water, as a share of the thickness.
    static constexpr float lipRise = 0.45f;

    // The rim turns up off the water and over, in two quarter rounds, to the outer face.
    static std::vector<WaterTrackEdgePoint> Lip(float thickness);
};

} // namespace Game
