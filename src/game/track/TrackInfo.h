#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/track/TrackCollisionInfo.h"

namespace Game {

// A point on the track. A default TrackInfo is all zeros, its rotation (0, 0, 0, 0) included:
// that is what a query that misses leaves behind, and it is not a usable rotation.
struct TrackInfo {
    // Track coordinates: x lateral offset from the centre line (positive to the right), y distance
    // along the chain.
    Engine::Vector2 trackPosition{0.0f};
    // The surface point at that lateral offset.
    Engine::Vector3 position{0.0f};
    // The surface frame there: forward along the track, up out of the surface (banking
    // included), right towards +x.
    Engine::Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
    // Wall contact for a tube of the queried radius.
    TrackCollisionInfo collisionInfo;

    void Fields(Engine::FieldVisitor& visitor) {
        visitor("trackPosition", trackPosition);
        visitor("position", position);
        visitor("rotation", rotation);
        visitor("collisionInfo", collisionInfo);
    }
};

} // namespace Game
