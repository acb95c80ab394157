#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector.h"

namespace Game {

// A point the rider's joint constraints aim at. The rider writes its world `position` every step
// from the poses; the object it sits on only tells the poses where the point is in each of them.
class PlayerCharacterRagdollTarget : public Engine::Script {
public:
    Engine::Vector3 position{0.0f};
    // The key of this target in every pose: its instance id, taken when it is created.
    int guid = 0;

protected:
    void OnCreate() override { guid = GetInstanceID(); }
};

} // namespace Game
