#pragma once

#include "game/items/TrackItemSpawnData.h"

namespace Game {

// Obstacles may go wherever a pattern puts one.
class TrackObstacleSpawnData : public TrackItemSpawnData {
public:
    void OnSpawnedItem(const TrackInfo& trackInfo, float totalGameDistance) override;
    bool ShouldSpawnItem(WaterTrack& track, const TrackInfo& info, float totalGameDistance) override;
};

} // namespace Game
