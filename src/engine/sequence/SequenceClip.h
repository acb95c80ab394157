#pragma once

#include "engine/sequence/SequenceClipAsset.h"

#include <memory>

namespace Engine {

class FieldVisitor;

// One clip on a track: where it starts, how long it lasts, its content, and how long it takes to
// fade in from and out to the track's rest value where no neighbouring clip overlaps it (where
// one does, the overlap is the cross-fade).
class SequenceClip {
public:
    float start() const { return _start; }
    // The authored length, or the content's own when none is given.
    float duration() const;
    float end() const { return _start + duration(); }
    float easeInDuration() const { return _easeInDuration; }
    float easeOutDuration() const { return _easeOutDuration; }
    const SequenceClipAsset* content() const { return _content.get(); }

    void SetTiming(float start, float duration);
    void SetEasing(float easeInDuration, float easeOutDuration);
    void SetContent(std::unique_ptr<SequenceClipAsset> content) { _content = std::move(content); }

    void Fields(FieldVisitor& visitor);

private:
    float _start = 0.0f;
    // 0 or less: the content's duration.
    float _duration = 0.0f;
    float _easeInDuration = 0.0f;
    float _easeOutDuration = 0.0f;
    std::unique_ptr<SequenceClipAsset> _content;
};

} // namespace Engine
