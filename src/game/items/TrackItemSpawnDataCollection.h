#pragma once

#include "game/items/TrackItemSpawnData.h"

#include <memory>
#include <unordered_map>

namespace Engine {
struct ComponentType;
}

namespace Game {

class TrackItem;

// The spawn rules of one run, one per item class. The first template of a class that is added
// makes the rule, with its own settings; later templates of the class share it.
class TrackItemSpawnDataCollection {
public:
    TrackItemSpawnDataCollection() = default;
    TrackItemSpawnDataCollection(const TrackItemSpawnDataCollection&) = delete;
    TrackItemSpawnDataCollection& operator=(const TrackItemSpawnDataCollection&) = delete;

    // Adds the rule that `item` creates, unless its class already has one.
    void AddItem(const TrackItem& item);

    // The rule of the item's class; null for a class that was never added (nothing is added).
    TrackItemSpawnData* operator[](const TrackItem& item) const;

private:
    std::unordered_map<const Engine::ComponentType*, std::unique_ptr<TrackItemSpawnData>> _data;
};

} // namespace Game
