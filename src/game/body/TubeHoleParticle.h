#pragma once

#include "recycling/Managed/RecycleableComponent.h"

namespace Game {

// The leak shown at one hole of the tube: a pooled object whose particle effect, authored on the
// template, sprays while it is active.
class TubeHoleParticle : public Recycling::Managed::RecycleableComponent<TubeHoleParticle> {};

} // namespace Game
