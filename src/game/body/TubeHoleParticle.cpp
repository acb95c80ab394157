/*
 * Registers the pooled leak spray with the engine under a string name.
 */
#include "game/body/TubeHoleParticle.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(Game::TubeHoleParticle, "TubeHoleParticle");
