#pragma once

#include "engine/math/Vector.h"
#include "paths/ArcSplinePathPointSegmentSphere.h"
#include "paths/GetSegmentsResult.h"

namespace Engine {
class FieldVisitor;
} // namespace Engine

namespace Paths {

// An authored point of a path: a position and an orientation as Euler angles in degrees. Yaw and
// pitch give the direction of travel, roll the banking of the track at the point.
struct ArcSplinePathPoint {
    Engine::Vector3 position{0.0f};
    Engine::Vector3 rotation{0.0f};

    // Unit direction of travel.
    Engine::Vector3 tangent() const;

    // The biarc with equal tangent lengths that joins point0 to point1.
    static GetSegmentsResult GetSegments(const ArcSplinePathPoint& point0, const ArcSplinePathPoint& point1);
    // The biarc whose arcs meet halfway between point0 + distance * tangent0 and
    // point1 - distance * tangent1; a negative distance gives long arcs.
    static GetSegmentsResult GetSegmentsForDistance(const ArcSplinePathPoint& point0,
                                                    const ArcSplinePathPoint& point1, float distance);
    // Adds the banking to a biarc's two spheres: the frame equals each point's orientation exactly at
    // the point and the two halves agree at the joint.
    static GetSegmentsResult GetSegmentsForSpheres(const ArcSplinePathPoint& point0,
                                                   const ArcSplinePathPoint& point1,
                                                   const ArcSplinePathPointSegmentSphere& sphere0,
                                                   const ArcSplinePathPointSegmentSphere& sphere1);

    // Serialised as a record of "position" and "rotation".
    void Fields(Engine::FieldVisitor& visitor);

    friend bool operator==(const ArcSplinePathPoint&, const ArcSplinePathPoint&) = default;
};

} // namespace Paths
