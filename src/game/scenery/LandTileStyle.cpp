/*
 * Hands the style's sizes, counts and colours to a field visitor, each under a string key equal to
 * its member's name; renaming a member leaves its key as it was.
 */
#include "game/scenery/LandTileStyle.h"

#include "engine/content/FieldVisitor.h"

namespace Game {

void LandTileStyle::Fields(Engine::FieldVisitor& visitor) {
    visitor("size", size);
    visitor("grid", grid);
    visitor("seaDepth", seaDepth);
    visitor("cliffDepth", cliffDepth);
    visitor("maxHills", maxHills);
    visitor("hillHeight", hillHeight);
    visitor("maxTrees", maxTrees);
    visitor("maxRocks", maxRocks);
    visitor("sea", sea);
    visitor("sand", sand);
    visitor("grass", grass);
    visitor("rock", rock);
    visitor("foliage", foliage);
    visitor("trunk", trunk);
    visitor("fallTop", fallTop);
    visitor("fallBottom", fallBottom);
}

} // namespace Game
