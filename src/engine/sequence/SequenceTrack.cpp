/*
 * Keeps a track's clips ordered by start, whether they are added in code or loaded from a file,
 * which the player's overlap calculation relies on.
 */
#include "engine/sequence/SequenceTrack.h"

#include "engine/content/FieldVisitor.h"

#include <algorithm>

namespace Engine {

SequenceClip& SequenceTrack::AddClip(float start, float duration, std::unique_ptr<SequenceClipAsset> content) {
    SequenceClip clip;
    clip.SetTiming(start, duration);
    clip.SetContent(std::move(content));
    // A clip with the same start as others goes after them. The returned reference holds only
    // until the clip list next changes.
    auto at = std::upper_bound(_clips.begin(), _clips.end(), start,
                               [](float value, const SequenceClip& placed) { return value < placed.start(); });
    return *_clips.insert(at, std::move(clip));
}

float SequenceTrack::duration() const {
    float end = 0.0f;
    for (const SequenceClip& clip : _clips) {
        end = std::max(end, clip.end());
    }
    return end;
}

void SequenceTrack::SortClips() {
    // Stable, so clips with equal starts keep their order from the file.
    std::stable_sort(_clips.begin(), _clips.end(),
                     [](const SequenceClip& a, const SequenceClip& b) { return a.start() < b.start(); });
}

void SequenceTrack::Fields(FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("_binding", _binding);
    visitor("_clips", _clips);
}

void SequenceTrack::OnAfterLoad() {
    SortClips();
}

} // namespace Engine
