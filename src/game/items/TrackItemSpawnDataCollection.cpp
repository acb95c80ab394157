/*
 * Maps each item class, by the address of its component type, to the one spawn rule that its
 * templates share.
 */
#include "game/items/TrackItemSpawnDataCollection.h"

#include "game/items/TrackItem.h"

namespace Game {

void TrackItemSpawnDataCollection::AddItem(const TrackItem& item) {
    const Engine::ComponentType* type = &item.type();
    if (_data.find(type) != _data.end()) {
        return;
    }
    // A class that creates no rule stays absent, so its next template is asked again.
    if (std::unique_ptr<TrackItemSpawnData> rule = item.CreateSpawnData()) {
        _data.emplace(type, std::move(rule));
    }
}

TrackItemSpawnData* TrackItemSpawnDataCollection::operator[](const TrackItem& item) const {
    auto found = _data.find(&item.type());
    return found != _data.end() ? found->second.get() : nullptr;
}

} // namespace Game
