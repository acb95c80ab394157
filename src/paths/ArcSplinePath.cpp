/*
 * Joins each pair of neighbouring points with two arc segments and answers queries by distance,
 * position or ray. Rebuild derives the segments and the total length from the points. The queries
 * read only the segments, so edited points have no effect on them until Rebuild runs. Each query
 * walks the segments in order, using their arc lengths to convert between distance along the path
 * and distance within one segment.
 */
#include "paths/ArcSplinePath.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"

#include <cmath>

namespace Paths {

using Engine::Ray;
using Engine::Vector3;

ENGINE_REGISTER_COMPONENT(Paths::ArcSplinePath, "ArcSplinePath");

void ArcSplinePath::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_points", _points);
    visitor("_segments", _segments);
    visitor("_distance", _distance);
}

ArcSplinePathPoint ArcSplinePath::operator[](int index) const {
    // A negative index becomes a huge unsigned one, so at() throws for it just as for one past the
    // end.
    return _points.at(static_cast<std::size_t>(index));
}

void ArcSplinePath::SetSegments(std::vector<ArcSplinePathPointSegment> segments, float distance) {
    _segments = std::move(segments);
    _distance = distance;
}

void ArcSplinePath::Rebuild() {
    // At least two points are needed for a segment, and with none the unsigned count below would
    // wrap around.
    if (_points.size() < 2) {
        _points = {ArcSplinePathPoint{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                   ArcSplinePathPoint{{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}};
    }
    // Four points make three pairs and so 4 * 2 - 2 = 6 segments; pair i owns segments 2i and 2i +
    // 1.
    const std::size_t count = _points.size() * 2 - 2;
    if (_segments.size() != count) {
        _segments.assign(count, ArcSplinePathPointSegment());
    }
    _distance = 0.0f;
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
        const GetSegmentsResult result = ArcSplinePathPoint::GetSegments(_points[i], _points[i + 1]);
        _segments[2 * i] = result.segment0;
        _segments[2 * i + 1] = result.segment1;
        _distance += result.segment0.arcLength();
        _distance += result.segment1.arcLength();
    }
}

ArcSplinePathInfo ArcSplinePath::GetInfo(float distance) const {
    for (const ArcSplinePathPointSegment& segment : _segments) {
        // With arc lengths 2 and 3, a distance of 4 passes the first segment, leaves 2, and falls
        // in the second at 2.
        if (distance < segment.arcLength()) {
            return segment.GetInfo(distance);
        }
        distance -= segment.arcLength();
    }
    // A loaded path without segments has no point to give; its local origin stands in.
    if (_segments.empty()) {
        return {};
    }
    // A distance at or past the end gives the end of the last segment.
    return _segments.back().GetInfo(_segments.back().arcLength());
}

ArcSplinePathInfo ArcSplinePath::GetNearestInfo(const Vector3& position, float& distance) const {
    ArcSplinePathInfo best;
    float bestSqrDistance = 3.4028235e38f;
    float bestDistance = 0.0f;
    float pathDistance = 0.0f;
    for (const ArcSplinePathPointSegment& segment : _segments) {
        float arcDistance = 0.0f;
        float sqrDistance = 0.0f;
        const ArcSplinePathInfo info = segment.GetNearestInfo(position, arcDistance, sqrDistance);
        // The strict comparison keeps the earlier segment on a tie.
        if (sqrDistance < bestSqrDistance) {
            best = info;
            bestSqrDistance = sqrDistance;
            bestDistance = pathDistance + arcDistance;
        }
        pathDistance += segment.arcLength();
    }
    distance = bestDistance;
    return best;
}

ArcSplineRaycastResult ArcSplinePath::Raycast(const Ray& ray, float maxDistance) const {
    ArcSplineRaycastResult result;
    float best = 3.4028235e38f;
    int bestIndex = -1;
    result.nearestRaycastPoint = ray.origin + ray.direction * maxDistance;
    float pathDistance = 0.0f;
    for (std::size_t i = 0; i < _segments.size(); ++i) {
        const ArcSplinePathPointSegment& segment = _segments[i];
        Vector3 rayPoint{0.0f};
        float arcDistance = 0.0f;
        float sqrDistance = 0.0f;
        const ArcSplinePathInfo info =
            segment.GetNearestInfo(ray, maxDistance, rayPoint, arcDistance, sqrDistance);
        if (sqrDistance < best) {
            result.pathInfo = info;
            result.nearestRaycastPoint = rayPoint;
            best = sqrDistance;
            bestIndex = static_cast<int>(i);
            result.arcDistance = pathDistance + arcDistance;
        }
        pathDistance += segment.arcLength();
    }
    // This is the gap between ray and path at their closest, not the distance along the ray.
    // Without segments it is a huge number and pointIndex is -1.
    result.distance = std::sqrt(best);
    // Halving turns a segment index into that of the point starting its pair: segments 4 and 5
    // both give point 2.
    result.pointIndex = bestIndex < 0 ? -1 : bestIndex / 2;
    return result;
}

} // namespace Paths
