#pragma once

namespace Engine {

// What one clip plays with: a working copy of the clip's authored template, made afresh for every
// play of its sequence, so that a play may change it without touching the authored data. A
// track's mixer reads the states of its clips.
class ClipState {
public:
    virtual ~ClipState() = default;
};

} // namespace Engine
