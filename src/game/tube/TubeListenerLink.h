#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/tube/PlayerCharacterTube.h"

namespace Game {

// A component's hold on the tube whose listener lists it joined. When a scene is torn down the
// tube may be freed before the component is disabled, so the hold is weak: letting go of a tube
// that is gone does nothing.
class TubeListenerLink {
public:
    // Call when the component adds its listeners to tube.
    void Listen(PlayerCharacterTube& tube) { _tube = &tube; }
    // The tube listened to, while it is still there.
    PlayerCharacterTube* tube() const { return _tube.get(); }
    // Takes owner's listeners off the tube, if it is still there.
    void Stop(const Engine::Component& owner) {
        if (PlayerCharacterTube* tube = _tube.get()) {
            tube->RemoveListeners(owner);
        }
        _tube = nullptr;
    }

private:
    Engine::WeakRef<PlayerCharacterTube> _tube;
};

} // namespace Game
