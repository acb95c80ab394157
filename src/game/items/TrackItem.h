#pragma once

#include "game/track/TrackInfo.h"
#include "game/items/TrackItemSpawnData.h"
#include "recycling/Managed/RecycleableComponent.h"

#include <memory>

namespace Game {

// Everything the item patterns lay on the track: a pooled component that remembers where it was
// placed. Obstacles and pickups are pooled together as TrackItem, one pool per template.
//
// An item's class identity is the engine's `type()`, the descriptor of its concrete component
// class. The engine records it whenever a component is made, whether added in code, read from a
// content file or cloned from a template, so a template and all its clones share it and it is
// never stale; it keys the run's spawn rules (TrackItemSpawnDataCollection).
class TrackItem : public Recycling::Managed::RecycleableComponent<TrackItem> {
public:
    // Where the item was placed last: track position, world position and rotation. Kept while the
    // item sits free in its pool.
    TrackInfo trackInfo;
    // The game distance at which it was placed last.
    float gameDistance = 0.0f;

    // Records where the item is placed and moves it there.
    void Spawn(const TrackInfo& trackInfo, float gameDistance);

    // A new spawn rule of this item's class, made with this item's settings.
    virtual std::unique_ptr<TrackItemSpawnData> CreateSpawnData() const = 0;

protected:
    TrackItem() = default;

    void OnCreate() override;
    void OnDestroy() override;

private:
    // The object moved with the world; the place it was put at is a world position too.
    void FollowWorldShift(const Engine::Vector3& shift) { trackInfo.position -= shift; }
};

} // namespace Game
