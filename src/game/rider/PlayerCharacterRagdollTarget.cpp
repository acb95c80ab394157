/*
 * Registers the rider's aim point component under its string name.
 */
#include "game/rider/PlayerCharacterRagdollTarget.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(Game::PlayerCharacterRagdollTarget, "PlayerCharacterRagdollTarget");
