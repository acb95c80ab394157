#pragma once

#include "engine/content/DataAsset.h"
#include "engine/sequence/ClipState.h"

#include <memory>

namespace Engine {

// The authored content of one clip of a sequence track: a data-asset type registered by name
// (ENGINE_REGISTER_ASSET), written inside the sequence's file as {"type": ..., "fields": ...}.
class SequenceClipAsset : public DataAsset {
public:
    // The length a clip takes when the sequence gives it none.
    static constexpr float defaultClipDuration = 1.0f;

    // The clip's own length; a clip type may override the default.
    virtual float duration() const { return defaultClipDuration; }
    // A fresh working copy of the clip's template for one play.
    virtual std::unique_ptr<ClipState> CreateState() const = 0;

protected:
    SequenceClipAsset() = default;
};

} // namespace Engine
