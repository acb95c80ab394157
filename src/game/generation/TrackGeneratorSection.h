#pragma once

#include "engine/math/Vector.h"
#include "game/items/TrackItemPatternResult.h"
#include "game/items/TrackItemQueue.h"
#include "game/track/TrackTemplateQueue.h"
#include "recycling/Unmanaged/RecycleableObject.h"

namespace Game {

class TrackGenerationSettings;
class TrackItemPatternCollection;
class TrackItemSpawnDataCollection;
class WaterTrack;
struct ItemPatternDistanceCalculator;
struct PlayerCharacterMovementStats;

// One section of the endless chute: a chain of pieces laid end to end as the tube comes near,
// with the item patterns along it, trimmed from behind while it is the oldest section. Pooled by
// the generator; its queues are made once and reused.
class TrackGeneratorSection : public Recycling::Unmanaged::RecycleableObject<TrackGeneratorSection> {
public:
    static constexpr std::size_t queueCapacity = 1000;

    TrackGeneratorSection();

    // The oldest piece of the section still laid; none once all are removed.
    WaterTrack* startTrack = nullptr;
    // The newest piece laid.
    WaterTrack* endTrack = nullptr;

    // Every piece of the chain has been laid.
    bool finishedSpawningTracks() const { return _trackTemplates.empty(); }
    // Nothing left: no piece to lay, no piece laid, no item out.
    bool empty() const { return finishedSpawningTracks() && startTrack == nullptr && _spawnedObstacles.empty(); }

    const TrackItemQueue& spawnedObstacles() const { return _spawnedObstacles; }
    const TrackItemPatternResult& lastSpawnedObstacleResult() const { return _lastSpawnedObstacleResult; }

    // Queues one chain of about `generationDistance` of fill and lays its first piece at
    // `startPosition`, facing the world's forward axis, `totalGameDistance` into the run. The
    // first pattern begins `itemSpawnDistance` into the section.
    void Initialize(TrackItemSpawnDataCollection& collection, const TrackGenerationSettings& settings,
                    const Engine::Vector3& startPosition, float generationDistance, float itemSpawnDistance,
                    float totalGameDistance);
    // Lays the pieces that have come within the visibility distance of the player; with
    // `removeTracks`, gives back those that have fallen beyond it.
    void UpdateWaterTracks(const Engine::Vector3& playerPosition, float sqrVisibilityDistance, bool removeTracks);
    // Lays patterns while the next spawn point is within the visibility distance; with
    // `deactivate`, gives back the items that have fallen beyond it.
    void UpdateItems(const Engine::Vector3& playerPosition, TrackItemPatternCollection& patternCollection,
                     const PlayerCharacterMovementStats& movementStats,
                     const ItemPatternDistanceCalculator& distanceCalculator, float sqrVisibilityDistance,
                     bool deactivate);

protected:
    // Back in the pool: the section forgets every piece, item, template and collection it knew,
    // so that its next use starts clean.
    void OnDeactivate() override;

private:
    // Where the next pattern may begin when no pattern served the last spawn point, or when a
    // pattern failed to move on: spawning skips ahead rather than stall on one spot.
    static constexpr float stalledSpawnStep = 5.0f;

    void SkipAhead(float distance);

    TrackTemplateQueue _trackTemplates;
    TrackItemQueue _spawnedObstacles;
    TrackItemPatternResult _lastSpawnedObstacleResult;
    WaterTrack* _lastValidTrack = nullptr;
    TrackItemSpawnDataCollection* _spawnDataCollection = nullptr;
};

} // namespace Game
