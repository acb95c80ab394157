#pragma once

namespace Engine {
class FieldVisitor;
}

namespace Game {

class TrackSegmentCollection;
class WaterTrack;

// A way out of a segment collection: the collection it leads to and the piece that joins the
// two, or none when they join directly.
struct Transition {
    TrackSegmentCollection* targetCollection = nullptr;
    WaterTrack* track = nullptr;

    void Fields(Engine::FieldVisitor& visitor);
};

} // namespace Game
