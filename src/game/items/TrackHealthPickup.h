#pragma once

#include "engine/core/Event.h"
#include "game/items/TrackItem.h"
#include "utilities/FloatRange.h"

namespace Engine {
class Collider;
}

namespace Game {

// An item that patches holes and restores pressure when the tube touches it, once: it hides
// itself after the heal and stays counted out of its pool until its track section gives it back.
class TrackHealthPickup : public TrackItem {
public:
    // Raised when a pickup has healed the tube, right before it hides.
    static inline Engine::Event<TrackHealthPickup*> onCollected;

    int holePatchAmount() const { return _holePatchAmount; }
    float normalizedPressureAmount() const { return _normalizedPressureAmount; }
    const Utilities::FloatRange& minHealthDistanceRange() const { return _minHealthDistanceRange; }

    // A rule that spaces pickups by `_minHealthDistanceRange` of game distance.
    std::unique_ptr<TrackItemSpawnData> CreateSpawnData() const override;

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnOverlapBegin(Engine::Collider& other) override;

private:
    int _holePatchAmount = 1;
    float _normalizedPressureAmount = 0.0f;
    Utilities::FloatRange _minHealthDistanceRange;
};

} // namespace Game
