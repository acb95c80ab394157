#pragma once

#include "engine/content/DataAsset.h"
#include "engine/sequence/SequenceTrack.h"

#include <memory>
#include <vector>

namespace Engine {

// An authored animation: tracks of timed clips, each track driving one bound object. A data
// asset (content/README.md has the form); a SequencePlayer plays it.
//
//   { "type": "Sequence", "fields": { "_tracks": [
//       { "type": "ActiveSpanTrack", "fields": { "_binding": "Banner",
//           "_clips": [ { "_start": 0.5, "_duration": 2, "_content": { "type": "ActiveSpanClip" } } ] } } ] } }
class Sequence final : public DataAsset {
public:
    const std::vector<std::unique_ptr<SequenceTrack>>& tracks() const { return _tracks; }
    SequenceTrack& AddTrack(std::unique_ptr<SequenceTrack> track);
    // The end of the last clip of any track.
    float duration() const;

    void Fields(FieldVisitor& visitor) override;

private:
    std::vector<std::unique_ptr<SequenceTrack>> _tracks;
};

} // namespace Engine
