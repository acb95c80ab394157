#pragma once

#include "game/items/TrackItemSpawnData.h"
#include "utilities/FloatRange.h"

namespace Game {

// Pickups come one at a time: after each, a random stretch of game distance drawn from
// `_minHealthDistanceRange` must pass before the next may be placed (the first also waits one).
class TrackHealthPickupSpawnData : public TrackItemSpawnData {
public:
    explicit TrackHealthPickupSpawnData(const Utilities::FloatRange& minHealthDistanceRange);

    float nextHealthDistance() const { return _nextHealthDistance; }

    void OnSpawnedItem(const TrackInfo& trackInfo, float totalGameDistance) override;
    bool ShouldSpawnItem(WaterTrack& track, const TrackInfo& info, float totalGameDistance) override;

private:
    Utilities::FloatRange _minHealthDistanceRange;
    float _nextHealthDistance = 0.0f;
};

} // namespace Game
