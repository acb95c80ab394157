#pragma once

#include "engine/content/DataAsset.h"

#include <vector>

namespace Game {

class TrackSegmentCollection;
class TrackTemplateQueue;

// The collections a chain may open with and how much fill counts as one collection's share of a
// chain.
class TrackGenerationSettings : public Engine::DataAsset {
public:
    // A chain gives up after this many fills in a row that could lay no piece: no collection it
    // can reach has a segment that fits what is left of the chain.
    static constexpr int maxFillsWithoutPieces = 8;

    // Queues one complete chain: a start piece, fills of about `distance` in all split between
    // collections (each share about `_maxCollectionDistance`), the pieces that join the
    // collections, and an end piece. What one fill leaves over or overshoots is carried into the
    // rest of the chain. Only fill pieces count against `distance`.
    void AddTrackChainToQueue(TrackTemplateQueue& trackTemplates, float distance) const;

    const std::vector<TrackSegmentCollection*>& collections() const { return _collections; }
    float maxCollectionDistance() const { return _maxCollectionDistance; }

    void Fields(Engine::FieldVisitor& visitor) override;

private:
    std::vector<TrackSegmentCollection*> _collections;
    float _maxCollectionDistance = 0.0f;
};

} // namespace Game
