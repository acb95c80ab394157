/*
 * Keeps one threshold of game distance, redrawn at random after each placed pickup, and allows the
 * next pickup only beyond it.
 */
#include "game/items/TrackHealthPickupSpawnData.h"

#include "engine/core/Random.h"

namespace Game {

TrackHealthPickupSpawnData::TrackHealthPickupSpawnData(const Utilities::FloatRange& minHealthDistanceRange)
    : _minHealthDistanceRange(minHealthDistanceRange),
      _nextHealthDistance(minHealthDistanceRange.Lerp(Engine::Random::value())) {}

void TrackHealthPickupSpawnData::OnSpawnedItem(const TrackInfo&, float totalGameDistance) {
    // With a range of 100 to 200 and a draw of 0.5, a pickup placed at 1000 sets the threshold to
    // 1150.
    _nextHealthDistance = totalGameDistance + _minHealthDistanceRange.Lerp(Engine::Random::value());
}

bool TrackHealthPickupSpawnData::ShouldSpawnItem(WaterTrack&, const TrackInfo&, float totalGameDistance) {
    return _nextHealthDistance < totalGameDistance;
}

} // namespace Game
