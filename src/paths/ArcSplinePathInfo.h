#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Paths {

// A point on a path: where it is and how the track is oriented there (forward is the direction of
// travel, up is the track's up including its banking). Path-local space.
struct ArcSplinePathInfo {
    Engine::Vector3 position{0.0f};
    Engine::Quaternion rotation = Engine::Quat::Identity();

    friend bool operator==(const ArcSplinePathInfo&, const ArcSplinePathInfo&) = default;
};

} // namespace Paths
