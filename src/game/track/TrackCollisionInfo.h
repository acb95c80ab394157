#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/math/Vector.h"

namespace Game {

// Wall contact of a tube on a track piece.
struct TrackCollisionInfo {
    // The tube touches or penetrates a wall.
    bool collision = false;
    // The wall's inward unit normal (back towards the centre line), in the query's space.
    Engine::Vector3 collisionNormal{0.0f};
    // Radius minus the distance from the tube's centre to the wall: positive for the right wall,
    // negated for the left one.
    float penetrationDistance = 0.0f;

    // No contact: false, the zero vector, 0.
    static const TrackCollisionInfo none;

    void Fields(Engine::FieldVisitor& visitor) {
        visitor("collision", collision);
        visitor("collisionNormal", collisionNormal);
        visitor("penetrationDistance", penetrationDistance);
    }
};

inline const TrackCollisionInfo TrackCollisionInfo::none{};

} // namespace Game
