#pragma once

#include "engine/core/Script.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "paths/ArcSplinePathInfo.h"
#include "paths/ArcSplinePathPoint.h"
#include "paths/ArcSplinePathPointSegment.h"
#include "paths/ArcSplineRaycastResult.h"

#include <utility>
#include <vector>

namespace Paths {

// A centre line through authored points, each pair joined by a biarc (segments 2i and 2i + 1 join
// point i to point i + 1), with the banking of every point reproduced at it and blended in between.
// Everything is in the local space of the path's object; callers carry results into the world.
//
// The segments and the total length are derived from the points by Rebuild() when the path is
// authored (every time it is saved) and stored with it; a loaded or cloned path uses them exactly
// as stored and never rebuilds.
class ArcSplinePath : public Engine::Script {
public:
    ArcSplinePath() = default;

    void Fields(Engine::FieldVisitor& visitor) override;
    // Saving is authoring: the stored segments and length are derived afresh from the points.
    void OnBeforeSave() override { Rebuild(); }

    // Total length.
    float distance() const { return _distance; }
    // Number of authored points.
    int points() const { return static_cast<int>(_points.size()); }
    // The authored point at `index` (throws std::out_of_range outside [0, points())).
    ArcSplinePathPoint operator[](int index) const;

    // The point at `distance` along the path; before the start gives the start, past the end the end.
    ArcSplinePathInfo GetInfo(float distance) const;
    // The point of the path nearest to `position` and its distance along the path (0 for a path
    // without segments). Arcs measure in their own plane; the earlier segment wins a tie.
    ArcSplinePathInfo GetNearestInfo(const Engine::Vector3& position, float& distance) const;
    // The point of the path nearest to the first maxDistance units of the ray; the earlier segment
    // wins a tie.
    ArcSplineRaycastResult Raycast(const Engine::Ray& ray, float maxDistance) const;

    // Authoring: derives the segments and the total length from the points (two default points
    // replace fewer than two).
    void Rebuild();

    // The stored arrays, as authored and as derived.
    const std::vector<ArcSplinePathPoint>& pointList() const { return _points; }
    const std::vector<ArcSplinePathPointSegment>& segments() const { return _segments; }
    // Authored points; the derived data stay as they are until Rebuild().
    void SetPoints(std::vector<ArcSplinePathPoint> points) { _points = std::move(points); }
    // Derived data as stored, taken without rebuilding.
    void SetSegments(std::vector<ArcSplinePathPointSegment> segments, float distance);

private:
    std::vector<ArcSplinePathPoint> _points;
    std::vector<ArcSplinePathPointSegment> _segments;
    float _distance = 0.0f;
};

} // namespace Paths
