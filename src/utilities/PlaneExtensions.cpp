#include "utilities/PlaneExtensions.h"

namespace Utilities {

using Engine::Vec::Dot;

Engine::Vector3 PlaneExtensions::NearestPointOnPlane(const Engine::Plane& plane,
                                                     const Engine::Vector3& point) {
    const Engine::Vector3& n = plane.normal;
    // -n * d is the plane's point nearest the origin (n . p + d = 0), so the offset from it is
    // point + n * d.
    return point + n * (-Dot(n, point + n * plane.distance) / Dot(n, n));
}

float PlaneExtensions::SqrDistance(const Engine::Plane& plane, const Engine::Vector3& point) {
    return Engine::Vec::SqrMagnitude(point - NearestPointOnPlane(plane, point));
}

} // namespace Utilities
