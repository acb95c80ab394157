#pragma once

#include "engine/content/DataAsset.h"
#include "engine/math/Vector.h"
#include "game/items/TrackItemPatternResult.h"

#include <vector>

namespace Game {

class TrackItem;
class TrackItemQueue;
class TrackItemReference;
class TrackItemSpawnDataCollection;
class WaterTrack;
struct PlayerCharacterMovementStats;
struct TrackInfo;

// How a pattern's slots are repeated across the track.
enum class TileMode : int {
    // One item per slot; its x scales with the track's width.
    Stretch = 0,
    // The slot is repeated in tiles across the track, the first tile flush with one edge...
    TileAlignLeft = 1,
    // ...with the other edge...
    TileAlignRight = 2,
    // ...or centred on the centre line.
    TileAlignCenter = 3,
};

// One slot of a pattern: what may be placed there, and where. x runs across the track (−1 one
// edge, +1 the other), y along the pattern (0 its start, 1 its end).
struct PatternItem {
    TrackItemReference* item = nullptr;
    Engine::Vector2 normalizedPosition{0.0f};

    // Slots order by y alone.
    int CompareTo(const PatternItem& other) const;
    void Fields(Engine::FieldVisitor& visitor);
};

// A small authored arrangement of items laid across and along the track. Its length along the
// track stretches with the tube's target speed (`_defaultSize.y` at the slowest), so a pattern
// takes about as long to pass at any speed; each placement picks a side at random, mirroring the
// whole pattern across the centre line.
//
//   { "type": "TrackItemPattern", "fields": {
//       "_items": [ { "item": { "asset": "data/items/Obstacle" }, "normalizedPosition": [0.5, 0.5] } ],
//       "_tileMode": "Stretch", "_defaultSize": [2, 20] } }
//
// Refused when it loads: a pattern without slots, a slot without a reference, a length
// (`_defaultSize.y`) that is not above 0, and a tile mode with a tile half-width
// (`_defaultSize.x`) that is not above 0. Such patterns could never advance along the track.
class TrackItemPattern : public Engine::DataAsset {
public:
    TileMode tileMode() const { return _tileMode; }
    Engine::Vector2 defaultSize() const { return _defaultSize; }
    const std::vector<PatternItem>& items() const { return _items; }
    // The slots in order along the pattern, rebuilt whenever the asset's data is loaded.
    const std::vector<PatternItem>& sortedItems() const { return _sortedItems; }

    // Makes sure every template of every slot has its spawn rule in the collection.
    void AddItemData(TrackItemSpawnDataCollection& collection) const;

    // Lays the pattern from track distance `startDistance` on `track` (where the game distance is
    // `playerDistance`), appending every item placed to `obstacles`.
    TrackItemPatternResult CreateItems(TrackItemSpawnDataCollection& collection, TrackItemQueue& obstacles,
                                       WaterTrack& track, const PlayerCharacterMovementStats& movementStats,
                                       float startDistance, float playerDistance) const;
    // Places the slot's item at `trackPosition` if that point lies on a laid piece; returns that
    // piece (none when the point is off the track).
    static WaterTrack* CreateItem(TrackItemSpawnDataCollection& collection, TrackItemQueue& obstacles,
                                  WaterTrack& track, const PatternItem& obstacle,
                                  const Engine::Vector2& trackPosition, TrackInfo& trackInfo);

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnAfterLoad() override;

private:
    std::vector<PatternItem> _items;
    TileMode _tileMode = TileMode::Stretch;
    Engine::Vector2 _defaultSize{1.0f, 10.0f};
    std::vector<PatternItem> _sortedItems;
};

} // namespace Game
