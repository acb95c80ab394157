/*
 * Passes damage, healing and contacts from the collider on to the tube that OnEnable found,
 * checking for null in each call so that a collider without a tube is harmless to call.
 */
#include "game/tube/PlayerCharacterTubeCollision.h"

#include "game/tube/PlayerCharacterTube.h"
#include "game/tube/PlayerCharacterTubeContact.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(Game::PlayerCharacterTubeCollision, "PlayerCharacterTubeCollision");

// The search runs once and its answer is kept, even when it is null, so the object must sit under
// its tube before it is first enabled.
void PlayerCharacterTubeCollision::OnEnable() {
    if (_searched) {
        return;
    }
    _searched = true;
    _tube = GetComponentInParent<PlayerCharacterTube>();
}

void PlayerCharacterTubeCollision::Damage(const Engine::Vector3& position, const Engine::Vector3& direction,
                                          float verticalForce, float angularForce) {
    if (_tube != nullptr) {
        _tube->Damage(position, direction, verticalForce, angularForce);
    }
}

void PlayerCharacterTubeCollision::Heal(int holePatchAmount, float normalizedPressureAmount) {
    if (_tube != nullptr) {
        _tube->Heal(holePatchAmount, normalizedPressureAmount);
    }
}

void PlayerCharacterTubeCollision::AddContact(const PlayerCharacterTubeContact& contact) {
    if (_tube != nullptr) {
        _tube->AddContact(contact);
    }
}

float PlayerCharacterTubeCollision::radius() const {
    return _tube != nullptr ? _tube->radius() : 0.0f;
}

} // namespace Game
