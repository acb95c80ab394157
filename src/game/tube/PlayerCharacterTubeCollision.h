#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector.h"

namespace Game {

class PlayerCharacterTube;
struct PlayerCharacterTubeContact;

// Sits on the tube's collider object: obstacles and pickups find it on the collider that enters
// their trigger and reach the tube through it. The tube is looked up on this object or its
// parents when the component is first enabled; until one is found every call does nothing.
class PlayerCharacterTubeCollision : public Engine::Script {
public:
    void Damage(const Engine::Vector3& position, const Engine::Vector3& direction, float verticalForce,
                float angularForce);
    void Heal(int holePatchAmount, float normalizedPressureAmount);
    void AddContact(const PlayerCharacterTubeContact& contact);
    // The tube's radius (0 without a tube).
    float radius() const;
    // The tube this collider belongs to; null until one was found.
    PlayerCharacterTube* tube() const { return _tube; }

protected:
    void OnEnable() override;

private:
    PlayerCharacterTube* _tube = nullptr;
    bool _searched = false;
};

} // namespace Game
