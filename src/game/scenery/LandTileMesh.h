#pragma once

#include "engine/render/Mesh.h"
#include "game/scenery/LandTileStyle.h"

#include <cstdint>

namespace Game {

// Builds one tile of the land below the chute, in the tile's own space: the sea at height 0 over
// a square of side `size` around the origin, islands and hills rising out of it, trees and rocks on
// them, and the cliffs down from its four edges. `variant` picks the layout, the same one every
// time for the same number.
class LandTileMesh {
public:
    LandTileMesh() = delete;

    static void Build(const LandTileStyle& style, std::uint32_t variant, Engine::Mesh& mesh);
};

} // namespace Game
