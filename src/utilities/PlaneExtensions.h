#pragma once

#include "engine/math/Plane.h"
#include "engine/math/Vector.h"

namespace Utilities {

class PlaneExtensions {
public:
    // The foot of the perpendicular from point onto the plane (points p with n . p + d = 0).
    static Engine::Vector3 NearestPointOnPlane(const Engine::Plane& plane, const Engine::Vector3& point);
    static float SqrDistance(const Engine::Plane& plane, const Engine::Vector3& point);
};

} // namespace Utilities
