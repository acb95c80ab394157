#pragma once

#include "engine/math/Vector.h"
#include "paths/ArcSplinePathInfo.h"

namespace Paths {

// The point of a path nearest to a stretch of ray, and the point of the ray it was matched with.
struct ArcSplineRaycastResult {
    ArcSplinePathInfo pathInfo;
    Engine::Vector3 nearestRaycastPoint{0.0f};
    // Between pathInfo.position and the matched ray point (in the arc's plane for an arc, see
    // ArcSplinePathPointSegmentSphere::NearestInfo).
    float distance = 0.0f;
    // Distance along the path of pathInfo.
    float arcDistance = 0.0f;
    // The authored point at which the matched biarc starts; -1 for a path without segments.
    int pointIndex = -1;
};

} // namespace Paths
