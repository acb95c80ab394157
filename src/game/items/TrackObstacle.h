#pragma once

#include "engine/core/Event.h"
#include "game/items/TrackItem.h"

namespace Engine {
class AudioClip;
class Collider;
} // namespace Engine

namespace Recycling {
class RecycleableParticle;
}

namespace Game {

class PlayerCharacterTubeCollision;

// An item that punctures the tube. While the tube's collider stays inside the obstacle's sphere
// trigger it reports a contact on every physics step; once the centres are closer than the
// tube's radius plus `_punctureRadius` it damages the tube, plays its explosion and sound and
// hides itself, so one obstacle punctures at most once. It stays counted out of its pool until
// its track section gives it back.
//
// Only the collider that carries the tube's PlayerCharacterTubeCollision counts; the physics
// layers are meant to keep the pieces' boxes and other items away from the trigger altogether.
class TrackObstacle : public TrackItem {
public:
    // Raised whenever an obstacle is taken from its pool, before the pattern places it: listeners
    // must not read its trackInfo or gameDistance yet.
    static inline Engine::Event<TrackObstacle*> onTrackObstacleCreated;

    // The radius of the obstacle's own sphere trigger, read when it was created.
    float radius() const { return _radius; }
    float punctureRadius() const { return _punctureRadius; }

    std::unique_ptr<TrackItemSpawnData> CreateSpawnData() const override;

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnOverlapBegin(Engine::Collider& other) override;
    void OnOverlapStay(Engine::Collider& other) override;

private:
    Recycling::RecycleableParticle* _explosion = nullptr;
    float _punctureRadius = 0.0f;
    float _verticalForce = 0.0f;
    float _angularForce = 0.0f;
    Engine::AudioClip* _explosionClip = nullptr;

    float _radius = 0.0f;
    PlayerCharacterTubeCollision* _collision = nullptr;
};

} // namespace Game
