#pragma once

#include "engine/math/Quaternion.h"

namespace Game {

class WaterTrack;

// One candidate of a fill step: the piece to queue now, the piece to queue when the fill ends
// (for a mirrored choice), the turn and the length the choice adds.
struct ValidTrackSegment {
    WaterTrack* track = nullptr;
    WaterTrack* mirroredTrack = nullptr;
    Engine::Quaternion deltaRotation = Engine::Quat::Identity();
    float distance = 0.0f;
    bool mirrored = false;
};

} // namespace Game
