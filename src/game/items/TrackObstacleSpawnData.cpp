/*
 * Answers yes to every placement and records nothing, so earlier obstacles never influence later
 * ones.
 */
#include "game/items/TrackObstacleSpawnData.h"

namespace Game {

void TrackObstacleSpawnData::OnSpawnedItem(const TrackInfo&, float) {}

bool TrackObstacleSpawnData::ShouldSpawnItem(WaterTrack&, const TrackInfo&, float) {
    return true;
}

} // namespace Game
