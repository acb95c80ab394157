#pragma once

#include "engine/content/DataAsset.h"
#include "engine/math/Quaternion.h"
#include "game/track/Transition.h"
#include "game/track/ValidTrackSegment.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Game {

class TrackSegment;
class TrackTemplateQueue;
class WaterTrack;

// One style of track: the pieces that open and close a chain in it, its fill segments, and the
// ways out into other collections. Its operations queue piece templates; nothing is placed here.
//
// The candidates of a fill step and the mirror pieces a fill defers live in scratch storage
// shared by every collection, sized once, so filling allocates nothing. Fills therefore run on
// the main thread only and never re-enter.
class TrackSegmentCollection : public Engine::DataAsset {
public:
    // The scratch storage holds this many candidates and deferred mirror pieces; authored data
    // keeps within it (more only costs an allocation).
    static constexpr std::size_t scratchCapacity = 100;

    bool canStart() const { return !_startPieces.empty(); }
    bool canEnd() const { return !_endPieces.empty(); }

    // Queue one random start or end piece (nothing when there is none).
    void AddStartTrack(TrackTemplateQueue& trackTemplates) const;
    void AddEndTrack(TrackTemplateQueue& trackTemplates) const;
    // Queues fill pieces for `distance`, starting from the heading `rotation`, and returns what
    // is left of `distance` (negative when the last piece overshot). No piece is chosen that
    // would turn the track 90 degrees or more away from the heading it had when the fill began,
    // and every mirrored bend is answered by its mirror, in nested order, at the end.
    float AddFillTracks(TrackTemplateQueue& trackTemplates, Engine::Quaternion rotation,
                        float distance) const;

    // A random transition's target; none when the collection has no way out.
    TrackSegmentCollection* GetRandomConnectedCollection() const;
    // Queues the piece that joins this collection to `collection`, if there is one.
    void AddTransition(TrackTemplateQueue& trackTemplates, const TrackSegmentCollection* collection) const;
    bool CanTransitionToCollection(const TrackSegmentCollection* collection) const;
    // The joining piece; none when there is no transition to the target or it joins directly.
    WaterTrack* GetTransitionTrackToCollection(const TrackSegmentCollection* targetCollection) const;

    void Fields(Engine::FieldVisitor& visitor) override;
    // Rebuilds the map of targets to joining pieces (the first transition to a target counts;
    // transitions without a target are left out).
    void OnAfterLoad() override;

private:
    // The scratch storage every collection shares: the candidates of one fill step, and the
    // mirror pieces one fill defers to its end. Room for scratchCapacity of each is made when the
    // program starts.
    static std::vector<ValidTrackSegment> _validSegments;
    static std::vector<WaterTrack*> _mirroredTracks;

    std::vector<TrackSegment*> _trackSegments;
    std::vector<Transition> _transitions;
    std::vector<WaterTrack*> _startPieces;
    std::vector<WaterTrack*> _endPieces;
    std::unordered_map<const TrackSegmentCollection*, WaterTrack*> _organizedTransitions;
};

} // namespace Game
