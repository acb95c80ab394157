/*
 * Places pooled items and keeps their recorded world position in step with origin shifts.
 */
#include "game/items/TrackItem.h"

#include "engine/core/Transform.h"
#include "engine/core/WorldOrigin.h"

namespace Game {

void TrackItem::OnCreate() {
    RecycleableComponent::OnCreate();
    // Held from creation to destruction, so an inactive item in its pool is shifted too.
    Engine::WorldOrigin::onShifted.Subscribe<&TrackItem::FollowWorldShift>(this);
}

void TrackItem::OnDestroy() {
    Engine::WorldOrigin::onShifted.Unsubscribe<&TrackItem::FollowWorldShift>(this);
    RecycleableComponent::OnDestroy();
}

void TrackItem::Spawn(const TrackInfo& info, float distance) {
    trackInfo = info;
    gameDistance = distance;
    transform()->SetPositionAndRotation(info.position, info.rotation);
}

} // namespace Game
