#pragma once

#include "engine/math/Color.h"
#include "utilities/FloatRange.h"

namespace Engine {
class FieldVisitor;
}

namespace Game {

// How the square tiles of the land far below the chute are made: a sea with low-poly islands,
// hills, trees and rocks, its edge under water so that tiles at one level meet seamlessly, and a
// cliff down from every edge, so that where a tile stands above its neighbour the step shows as a
// waterfall rather than a gap. Colours are in gamma space.
struct LandTileStyle {
    float size = 64.0f;
    // Quads along each side of the height grid.
    int grid = 8;
    // How far below the sea the tile's edge and the sea bed lie.
    float seaDepth = 3.0f;
    // How far the cliffs reach down from the sea at the edge.
    float cliffDepth = 80.0f;
    // Islands and hills on one tile, and how high they rise above the sea.
    int maxHills = 3;
    Utilities::FloatRange hillHeight{3.0f, 14.0f};
    int maxTrees = 7;
    int maxRocks = 3;
    Engine::Color sea{0.16f, 0.56f, 0.74f, 1.0f};
    Engine::Color sand{0.86f, 0.8f, 0.6f, 1.0f};
    Engine::Color grass{0.44f, 0.66f, 0.32f, 1.0f};
    Engine::Color rock{0.56f, 0.53f, 0.5f, 1.0f};
    Engine::Color foliage{0.2f, 0.46f, 0.28f, 1.0f};
    Engine::Color trunk{0.45f, 0.32f, 0.22f, 1.0f};
    Engine::Color fallTop{0.9f, 0.96f, 1.0f, 1.0f};
    Engine::Color fallBottom{0.5f, 0.7f, 0.8f, 1.0f};

    void Fields(Engine::FieldVisitor& visitor);
};

} // namespace Game
