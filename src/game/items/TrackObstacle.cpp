#include "game/items/TrackObstacle.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "game/sound/AudioManager.h"
#include "game/tube/PlayerCharacterTubeCollision.h"
#include "game/tube/PlayerCharacterTubeContact.h"
#include "game/items/TrackObstacleSpawnData.h"
#include "recycling/RecycleableParticle.h"

ENGINE_REGISTER_COMPONENT(Game::TrackObstacle, "TrackObstacle");

namespace Game {

void TrackObstacle::Fields(Engine::FieldVisitor& visitor) {
    TrackItem::Fields(visitor);
    visitor("_explosion", _explosion);
    visitor("_punctureRadius", _punctureRadius);
    visitor("_verticalForce", _verticalForce);
    visitor("_angularForce", _angularForce);
    visitor("_explosionClip", _explosionClip);
}

std::unique_ptr<TrackItemSpawnData> TrackObstacle::CreateSpawnData() const {
    return std::make_unique<TrackObstacleSpawnData>();
}

void TrackObstacle::OnCreate() {
    TrackItem::OnCreate();
    if (const auto* trigger = GetComponent<Engine::SphereCollider>()) {
        _radius = trigger->radius();
    }
}

void TrackObstacle::OnActivate() {
    TrackItem::OnActivate();
    onTrackObstacleCreated.Raise(this);
}

void TrackObstacle::OnDeactivate() {
    TrackItem::OnDeactivate();
    // A reused obstacle must not remember the tube of its last placement.
    _collision = nullptr;
}

// The trigger also meets what lies around it (the box of the piece it sits on, other items)
// wherever the physics layers let those through: only the tube's collider counts, so another
// collider can neither make the tube forget nor stand in for its position.
void TrackObstacle::OnOverlapBegin(Engine::Collider& other) {
    if (auto* collision = other.GetComponent<PlayerCharacterTubeCollision>()) {
        _collision = collision;
    }
}

void TrackObstacle::OnOverlapStay(Engine::Collider& other) {
    if (_collision == nullptr || other.GetComponent<PlayerCharacterTubeCollision>() != _collision) {
        return;
    }
    const Engine::Vector3 position = transform()->position();
    const Engine::Vector3 offset = other.transform()->position() - position;
    const float distance = Engine::Vec::Magnitude(offset);
    const Engine::Vector3 normal = distance > 0.0f ? offset / distance : Engine::Vectors::up;
    _collision->AddContact({normal, position, _radius});
    if (distance >= _punctureRadius + _collision->radius()) {
        return;
    }
    const Engine::Vector3 up = trackInfo.rotation * Engine::Vectors::up;
    _collision->Damage(position, up, _verticalForce, _angularForce);
    if (auto* explosion = Recycling::RecycleableParticle::Activate(_explosion)) {
        explosion->transform()->SetPositionAndRotation(position, Engine::Quat::LookRotation(up));
    }
    AudioManager::PlayAt(_explosionClip, 1.0f, position);
    sceneObject()->SetActive(false);
}

} // namespace Game
