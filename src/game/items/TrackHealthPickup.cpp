/*
 * Heals the tube that overlaps the pickup, announces the collection and hides the item; the
 * settings read by Fields also feed the rule that spaces later pickups.
 */
#include "game/items/TrackHealthPickup.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/tube/PlayerCharacterTubeCollision.h"
#include "game/items/TrackHealthPickupSpawnData.h"

ENGINE_REGISTER_COMPONENT(Game::TrackHealthPickup, "TrackHealthPickup");

namespace Game {

void TrackHealthPickup::Fields(Engine::FieldVisitor& visitor) {
    TrackItem::Fields(visitor);
    visitor("_holePatchAmount", _holePatchAmount);
    visitor("_normalizedPressureAmount", _normalizedPressureAmount);
    visitor("_minHealthDistanceRange", _minHealthDistanceRange);
}

std::unique_ptr<TrackItemSpawnData> TrackHealthPickup::CreateSpawnData() const {
    return std::make_unique<TrackHealthPickupSpawnData>(_minHealthDistanceRange);
}

void TrackHealthPickup::OnOverlapBegin(Engine::Collider& other) {
    auto* collision = other.GetComponent<PlayerCharacterTubeCollision>();
    // An overlap with a collider that carries no tube collision component leaves the pickup
    // active.
    if (collision == nullptr) {
        return;
    }
    collision->Heal(_holePatchAmount, _normalizedPressureAmount);
    // Listeners run before the deactivation below, so they still receive an active pickup.
    onCollected.Raise(this);
    sceneObject()->SetActive(false);
}

} // namespace Game
