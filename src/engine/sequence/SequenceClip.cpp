/*
 * Holds a clip's timing and content and settles its length: a positive authored duration wins,
 * then the content's own, then the shared default when there is no content, so a clip without
 * content still takes up time on its track.
 */
#include "engine/sequence/SequenceClip.h"

#include "engine/content/FieldVisitor.h"

namespace Engine {

float SequenceClip::duration() const {
    if (_duration > 0.0f) {
        return _duration;
    }
    return _content != nullptr ? _content->duration() : SequenceClipAsset::defaultClipDuration;
}

void SequenceClip::SetTiming(float start, float duration) {
    _start = start;
    _duration = duration;
}

void SequenceClip::SetEasing(float easeInDuration, float easeOutDuration) {
    _easeInDuration = easeInDuration;
    _easeOutDuration = easeOutDuration;
}

void SequenceClip::Fields(FieldVisitor& visitor) {
    visitor("_start", _start);
    visitor("_duration", _duration);
    visitor("_easeInDuration", _easeInDuration);
    visitor("_easeOutDuration", _easeOutDuration);
    visitor("_content", _content);
}

} // namespace Engine
