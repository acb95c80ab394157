/*
 * Owns the tracks in the order they were added or loaded and works out the sequence's length from
 * them on every call, so it follows edits, skips null tracks and is 0 without clips.
 */
#include "engine/sequence/Sequence.h"

#include "engine/content/FieldVisitor.h"

#include <algorithm>

namespace Engine {

ENGINE_REGISTER_ASSET(Engine::Sequence, "Sequence");

SequenceTrack& Sequence::AddTrack(std::unique_ptr<SequenceTrack> track) {
    _tracks.push_back(std::move(track));
    return *_tracks.back();
}

float Sequence::duration() const {
    float end = 0.0f;
    for (const auto& track : _tracks) {
        if (track != nullptr) {
            end = std::max(end, track->duration());
        }
    }
    return end;
}

void Sequence::Fields(FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("_tracks", _tracks);
}

} // namespace Engine
