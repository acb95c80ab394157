/*
 * Loads a segment's pieces and derives its turn and length from them, filling in a missing mirror
 * first because mirrored() compares the two pointers.
 */
#include "game/track/TrackSegment.h"

#include "engine/content/FieldVisitor.h"
#include "game/track/WaterTrack.h"

ENGINE_REGISTER_ASSET(Game::TrackSegment, "TrackSegment");

namespace Game {

void TrackSegment::Fields(Engine::FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("_track", _track);
    visitor("_mirroredTrack", _mirroredTrack);
}

void TrackSegment::OnAfterLoad() {
    if (_mirroredTrack == nullptr) {
        _mirroredTrack = _track;
    }
    deltaRotation = _track != nullptr ? _track->deltaRotation() : Engine::Quat::Identity();
    totalDistance = _track != nullptr ? _track->distance() : 0.0f;
    // A piece of length 30 with a separate mirror of 30 counts as 60, since a fill queues both.
    if (mirrored()) {
        totalDistance += _mirroredTrack->distance();
    }
}

} // namespace Game
