/*
 * Switches off two layer pairs at start-up; pairs not named here keep their existing setting.
 */
#include "game/GameLayers.h"

#include "engine/core/StartupHook.h"
#include "engine/physics/Physics.h"

namespace Game {

void GameLayers::Apply() {
    Engine::Physics::SetLayersMeet(items, items, false);
    Engine::Physics::SetLayersMeet(items, track, false);
}

ENGINE_STARTUP_HOOK(&GameLayers::Apply);

} // namespace Game
