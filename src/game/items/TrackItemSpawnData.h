#pragma once

#include "game/track/TrackInfo.h"

namespace Game {

class WaterTrack;

// The spawn rule of one item class, with the state its decisions need (the distance of the last
// pickup, for example). One rule serves every template of the class for a whole run.
class TrackItemSpawnData {
public:
    virtual ~TrackItemSpawnData() = default;

    // An item of the class has just been placed at `trackInfo`, `totalGameDistance` into the run.
    virtual void OnSpawnedItem(const TrackInfo& trackInfo, float totalGameDistance) = 0;
    // May an item of the class be placed on `track` at `info`, `totalGameDistance` into the run?
    virtual bool ShouldSpawnItem(WaterTrack& track, const TrackInfo& info, float totalGameDistance) = 0;

protected:
    TrackItemSpawnData() = default;
    TrackItemSpawnData(const TrackItemSpawnData&) = default;
    TrackItemSpawnData& operator=(const TrackItemSpawnData&) = default;
};

} // namespace Game
