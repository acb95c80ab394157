#pragma once

#include "engine/content/DataAsset.h"

#include <vector>

namespace Game {

class TrackItem;
class TrackItemSpawnDataCollection;
class WaterTrack;
struct TrackInfo;

// One slot's choice of items: templates in priority order (the first whose spawn rule agrees is
// placed) and the footprint the slot takes along and across the track.
//
//   { "type": "TrackItemReference", "fields": {
//       "_itemTemplates": [ { "template": "templates/items/Pickup" }, { "template": "templates/items/Buoy" } ],
//       "_radius": 0.6 } }
//
// A reference without templates, or with an empty one, is refused when it loads.
class TrackItemReference : public Engine::DataAsset {
public:
    float radius() const { return _radius; }
    const std::vector<TrackItem*>& itemTemplates() const { return _itemTemplates; }

    // Makes sure every template's class has its spawn rule in the collection.
    void AddItemData(TrackItemSpawnDataCollection& collection) const;
    // Places a clone of the first template whose rule agrees at `trackInfo` on `track`; none
    // when every rule declines (the slot stays empty).
    TrackItem* CreateItem(TrackItemSpawnDataCollection& collection, WaterTrack& track,
                          const TrackInfo& trackInfo) const;

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnAfterLoad() override;

private:
    std::vector<TrackItem*> _itemTemplates;
    float _radius = 0.5f;
};

} // namespace Game
