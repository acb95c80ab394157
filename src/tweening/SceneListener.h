#pragma once

#include "engine/core/Script.h"

namespace Kinetra {

// The kind of component the tween library keeps on its own scene object, "_tweenStatics", which
// survives scene loads. The one that advances the tweens is Tween<>'s own.
class SceneListener : public Engine::Script {};

} // namespace Kinetra
