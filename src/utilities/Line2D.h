#pragma once

#include "engine/math/Vector.h"

#include <cstddef>
#include <string>

namespace Utilities {

// A directed 2D segment from point0 to point1. Equality is the vector equality of the math layer
// on both end points; the hash is of the exact coordinates.
struct Line2D {
    Engine::Vector2 point0{0.0f};
    Engine::Vector2 point1{0.0f};

    Line2D() = default;
    Line2D(const Engine::Vector2& p0, const Engine::Vector2& p1) : point0(p0), point1(p1) {}

    // Both end points equal: the segment has no direction.
    bool invalid() const;

    // (slope, intercept) of the carrying line; (inf, inf) for a vertical segment.
    Engine::Vector2 GetSlopeIntercept() const;
    // Where two lines, each given by a point and a (slope, intercept) pair, cross; (inf, inf) when
    // they are parallel or both vertical.
    static Engine::Vector2 GetIntersection(const Engine::Vector2& origin0, const Engine::Vector2& origin1,
                                           const Engine::Vector2& slope0, const Engine::Vector2& slope1);

    // Bounding-box test, inclusive or strict.
    bool Contains(const Engine::Vector2& point, bool includeEndPoints) const;
    // Segments that share an end point never intersect.
    bool CheckIntersection(const Line2D& line) const;
    bool CheckIntersection(const Line2D& line, Engine::Vector2& point) const;
    bool SharesAPointWith(const Line2D& line) const;
    bool SharesBothPointsWith(const Line2D& line) const;
    // On the carrying line (the height compared after rounding to a whole number) and inside the
    // bounding box.
    bool PointIsOnLine(const Engine::Vector2& point) const;
    // x at height y; false (x = 0) for a horizontal segment or y outside [min y, max y).
    bool XIntersect(float y, float& x) const;
    bool XIntersect(int y, int& x) const;
    // The crossing of a ray with the segment, rounded to whole numbers.
    bool Raycast(const Engine::Vector2& origin, const Engine::Vector2& direction,
                 Engine::Vector2& point) const;

    static Engine::Vector2 GetClosestPoint(const Engine::Vector2& point0, const Engine::Vector2& point1,
                                           const Engine::Vector2& point);
    Engine::Vector2 GetClosestPoint(const Engine::Vector2& point) const;
    float GetSqrDistance(const Engine::Vector2& point) const;
    float GetDistance(const Engine::Vector2& point) const;

    // Both vertical, or slopes approximately equal or approximately opposite.
    bool Parallel(const Line2D& line) const;
    bool Overlaps(const Line2D& line, bool ignoreDirection) const;
    // On an end point, on the directed line, or on its clockwise side (where Perpendicular points).
    bool PointIsInside(const Engine::Vector2& point) const;
    // End points pairwise approximately equal.
    bool Approximately(const Line2D& line) const;

    bool Equals(const Line2D& line) const;
    // point0's text, " > ", point1's text.
    std::string ToString() const;

    friend bool operator==(const Line2D& a, const Line2D& b) { return a.Equals(b); }
    friend bool operator!=(const Line2D& a, const Line2D& b) { return !a.Equals(b); }
};

} // namespace Utilities

template <> struct std::hash<Utilities::Line2D> {
    std::size_t operator()(const Utilities::Line2D& line) const noexcept;
};
