#pragma once

#include "engine/math/Quaternion.h"
#include "game/track/TrackInfo.h"

namespace Game {

// The rotation of a track point. The tube's point before it has touched any track is all zeros,
// its rotation included; that reads as the world axes, as the tube's own first fall uses them.
inline Engine::Quaternion TrackPointRotation(const TrackInfo& info) {
    return Engine::Quat::Dot(info.rotation, info.rotation) > 0.0f ? info.rotation : Engine::Quat::Identity();
}

} // namespace Game
