#pragma once

#include "engine/content/DataAsset.h"
#include "engine/math/Quaternion.h"

namespace Game {

class WaterTrack;

// One fill piece of a segment collection, optionally paired with its mirror image (the same
// shape turning the other way), which the chain builder queues later so that the bend is
// answered and the fill ends heading as it began.
class TrackSegment : public Engine::DataAsset {
public:
    // Derived when the asset loads: the piece's turn from start to end, and its length plus the
    // mirror's length for a mirrored segment.
    Engine::Quaternion deltaRotation = Engine::Quat::Identity();
    float totalDistance = 0.0f;

    WaterTrack* track() const { return _track; }
    WaterTrack* mirroredTrack() const { return _mirroredTrack; }
    // The segment has a mirror piece of its own.
    bool mirrored() const { return _track != _mirroredTrack; }

    void Fields(Engine::FieldVisitor& visitor) override;
    // A segment authored without a mirror gets its own piece as the mirror (what the authoring
    // tools fill in), then the derived values are computed.
    void OnAfterLoad() override;

private:
    WaterTrack* _track = nullptr;
    WaterTrack* _mirroredTrack = nullptr;
};

} // namespace Game
