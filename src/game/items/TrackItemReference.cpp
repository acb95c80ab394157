/*
 * Chooses which item fills a pattern's slot. Loading refuses an empty list or a null template,
 * AddItemData registers the templates with the run's spawn rules, and CreateItem asks those rules
 * in list order and places the first item allowed. The order of the templates is therefore their
 * priority.
 */
#include "game/items/TrackItemReference.h"

#include "engine/content/FieldVisitor.h"
#include "game/track/TrackInfo.h"
#include "game/items/TrackItem.h"
#include "game/items/TrackItemSpawnDataCollection.h"
#include "game/track/WaterTrack.h"

#include <stdexcept>
#include <string>

namespace Game {

ENGINE_REGISTER_ASSET(Game::TrackItemReference, "TrackItemReference");

void TrackItemReference::Fields(Engine::FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("_itemTemplates", _itemTemplates);
    visitor("_radius", _radius);
}

void TrackItemReference::OnAfterLoad() {
    // A slot with nothing to place would silently leave holes in every pattern that uses it.
    if (_itemTemplates.empty()) {
        throw std::runtime_error("TrackItemReference._itemTemplates: a reference needs at least one template");
    }
    for (std::size_t i = 0; i < _itemTemplates.size(); ++i) {
        if (_itemTemplates[i] == nullptr) {
            throw std::runtime_error("TrackItemReference._itemTemplates[" + std::to_string(i) +
                                     "]: names no item template");
        }
    }
}

void TrackItemReference::AddItemData(TrackItemSpawnDataCollection& collection) const {
    for (const TrackItem* itemTemplate : _itemTemplates) {
        if (itemTemplate != nullptr) {
            collection.AddItem(*itemTemplate);
        }
    }
}

TrackItem* TrackItemReference::CreateItem(TrackItemSpawnDataCollection& collection, WaterTrack& track,
                                          const TrackInfo& trackInfo) const {
    const float total = track.GetGameDistance(trackInfo.trackPosition.y);
    // A pickup listed before an obstacle takes the slot when its rule says it is due; otherwise
    // the obstacle gets its turn.
    for (TrackItem* itemTemplate : _itemTemplates) {
        TrackItemSpawnData* rule = itemTemplate != nullptr ? collection[*itemTemplate] : nullptr;
        if (rule == nullptr || !rule->ShouldSpawnItem(track, trackInfo, total)) {
            continue;
        }
        TrackItem* item = TrackItem::Activate(itemTemplate, nullptr, true);
        if (item == nullptr) {
            // The rule is not told of a spawn that did not happen, so its spacing does not
            // restart.
            continue;
        }
        item->Spawn(trackInfo, total);
        // Reported with the same distance the rule was asked about, so spacing counts from where
        // the item lies.
        rule->OnSpawnedItem(trackInfo, total);
        return item;
    }
    return nullptr;
}

} // namespace Game
