/*
 * Answers questions about 2D segments: where they cross, whether they overlap, which point is
 * closest, and where a ray hits. Crossing tests turn each segment into a slope and intercept,
 * intersect the two unbounded lines, then use the bounding boxes to cut the answer back to the
 * segments. A vertical line has no slope, so an infinite pair stands for it, and the same pair
 * also means that no crossing exists; results must be tested for it before they are used as
 * coordinates. Closest points and distances use projection instead and need no slope. No method
 * changes its segment, so calls can come in any order.
 */
#include "utilities/Line2D.h"

#include "engine/math/Scalar.h"
#include "utilities/Vector2Extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace Utilities {

using Engine::Vector2;
namespace Scalar = Engine::Scalar;
namespace Vec = Engine::Vec;

namespace {

// Doubles as the slope of a vertical line and as the answer for no crossing. Code that receives it
// checks with std::isinf on x or with IsFinite.
const Vector2 infinite{Scalar::Infinity, Scalar::Infinity};

// Both components must be checked: a crossing computed from nearly parallel lines can overflow in
// one of them alone.
bool IsFinite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

std::string ToText(const Vector2& v) {
    char text[64];
    // Coordinates too large for the buffer are cut by snprintf at 63 characters instead of running
    // past its end.
    std::snprintf(text, sizeof(text), "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

} // namespace

bool Line2D::invalid() const {
    return Vec::Equal(point0, point1);
}

Vector2 Line2D::GetSlopeIntercept() const {
    // The approximate test also catches nearly vertical segments, whose tiny x difference would
    // give a huge, imprecise slope.
    if (Scalar::Approximately(point0.x, point1.x)) {
        return infinite;
    }
    const float slope = (point0.y - point1.y) / (point0.x - point1.x);
    // For (1, 1) to (3, 5) the slope is -4 / -2 = 2 and the intercept 1 - 1 * 2 = -1.
    return {slope, point0.y - point0.x * slope};
}

// The origins are read only for a vertical line, whose x the infinite slope pair cannot carry. For
// other lines the slope and intercept say everything.
Vector2 Line2D::GetIntersection(const Vector2& origin0, const Vector2& origin1, const Vector2& slope0,
                                const Vector2& slope1) {
    if (Vector2Extensions::Approximately(slope0, slope1)) {
        return infinite;
    }
    const bool vertical0 = std::isinf(slope0.x);
    const bool vertical1 = std::isinf(slope1.x);
    if (vertical0 && vertical1) {
        return infinite;
    }
    if (vertical0) {
        // The vertical line fixes x and the other line's equation gives y: x = 2 against slope 3
        // and intercept 1 gives (2, 7).
        return {origin0.x, slope1.y + origin0.x * slope1.x};
    }
    if (vertical1) {
        return {origin1.x, slope0.y + origin1.x * slope0.x};
    }
    // Setting both equations equal and solving for x: slopes 2 and -1 with intercepts -1 and 5
    // give 6 / 3 = 2, and y = -1 + 2 * 2 = 3. Equal slopes with different intercepts divide by
    // zero, so x is infinite and the callers' IsFinite test rejects it.
    const float x = (slope1.y - slope0.y) / (slope0.x - slope1.x);
    return {x, slope0.y + slope0.x * x};
}

// Tests the box only, so a point well off the segment can pass; callers first establish that the
// point is on the line. The box of a horizontal or vertical segment has no thickness, so points on
// such a segment pass only the inclusive form.
bool Line2D::Contains(const Vector2& point, bool includeEndPoints) const {
    const float minX = std::min(point0.x, point1.x);
    const float maxX = std::max(point0.x, point1.x);
    const float minY = std::min(point0.y, point1.y);
    const float maxY = std::max(point0.y, point1.y);
    if (includeEndPoints) {
        return minX <= point.x && point.x <= maxX && minY <= point.y && point.y <= maxY;
    }
    return minX < point.x && point.x < maxX && minY < point.y && point.y < maxY;
}

bool Line2D::CheckIntersection(const Line2D& line) const {
    Vector2 point;
    return CheckIntersection(line, point);
}

bool Line2D::CheckIntersection(const Line2D& line, Vector2& point) const {
    // Written before any return, so a false result leaves (0, 0) in the output.
    point = Vector2(0.0f);
    if (invalid() || line.invalid() || SharesAPointWith(line)) {
        return false;
    }
    const Vector2 intersection =
        GetIntersection(point0, line.point0, GetSlopeIntercept(), line.GetSlopeIntercept());
    // The crossing already lies on both carrying lines, so being inside both boxes is enough to
    // put it on both segments.
    if (!IsFinite(intersection) || !Contains(intersection, true) || !line.Contains(intersection, true)) {
        return false;
    }
    point = intersection;
    return true;
}

bool Line2D::SharesAPointWith(const Line2D& line) const {
    return Vec::Equal(point0, line.point0) || Vec::Equal(point0, line.point1) ||
           Vec::Equal(point1, line.point0) || Vec::Equal(point1, line.point1);
}

bool Line2D::SharesBothPointsWith(const Line2D& line) const {
    return Equals(line) || (Vec::Equal(point0, line.point1) && Vec::Equal(point1, line.point0));
}

// On a segment that is not vertical, only a point with a whole-number y can match, since the
// line's height is rounded first. On (0, 0) to (3, 1) the height at x = 2 is about 0.67, which
// rounds to 1, so (2, 1) counts as on the line.
bool Line2D::PointIsOnLine(const Vector2& point) const {
    const Vector2 slopeIntercept = GetSlopeIntercept();
    const bool onCarryingLine = std::isinf(slopeIntercept.x)
                                    ? point.x == point0.x
                                    : point.y == Scalar::Round(slopeIntercept.y + point.x * slopeIntercept.x);
    return onCarryingLine && Contains(point, true);
}

bool Line2D::XIntersect(float y, float& x) const {
    x = 0.0f;
    const float minY = std::min(point0.y, point1.y);
    const float maxY = std::max(point0.y, point1.y);
    // The upper bound is excluded so that, of two segments meeting end to end at one height with
    // one above the other, only the upper one answers there. Horizontal segments must leave here,
    // because their zero slope would be a divisor below.
    if (point0.y == point1.y || y < minY || y >= maxY) {
        return false;
    }
    const Vector2 slopeIntercept = GetSlopeIntercept();
    x = std::isinf(slopeIntercept.x) ? point0.x : (y - slopeIntercept.y) / slopeIntercept.x;
    return true;
}

bool Line2D::XIntersect(int y, int& x) const {
    float exact;
    const bool found = XIntersect(static_cast<float>(y), exact);
    // The float overload sets its output to 0 before it can fail, so x is defined on failure too.
    x = Scalar::RoundToInt(exact);
    return found;
}

// The direction need not have unit length, since only its slope and signs matter. For the segment
// (4, 0) to (4, 10), origin (0, 1) and direction (2, 1), the ray has slope 0.5 and intercept 1 and
// crosses at (4, 3).
bool Line2D::Raycast(const Vector2& origin, const Vector2& direction, Vector2& point) const {
    point = Vector2(0.0f);
    const Vector2 raySlopeIntercept =
        Scalar::Approximately(direction.x, 0.0f)
            ? infinite
            : Vector2(direction.y / direction.x, origin.y - origin.x * direction.y / direction.x);
    const Vector2 intersection = GetIntersection(point0, origin, GetSlopeIntercept(), raySlopeIntercept);
    if (!IsFinite(intersection)) {
        return false;
    }
    const Vector2 rounded = Vector2Extensions::Round(intersection);
    const Vector2 offset = intersection - origin;
    // The crossing was found on the unbounded line through the origin, so it may lie behind the
    // ray. Comparing the signs of the offset with those of the direction rejects that case:
    // direction (-2, -1) finds the same crossing but fails here. The offset uses the unrounded
    // crossing, while the box test uses the rounded one.
    if (Contains(rounded, true) && Scalar::Sign(offset.x) == Scalar::Sign(direction.x) &&
        Scalar::Sign(offset.y) == Scalar::Sign(direction.y)) {
        point = rounded;
        return true;
    }
    return false;
}

Vector2 Line2D::GetClosestPoint(const Vector2& point0, const Vector2& point1, const Vector2& point) {
    const Vector2 direction = point1 - point0;
    const float squaredLength = Vec::SqrMagnitude(direction);
    // A zero-length segment is its one point (rather than the NaN of 0 / 0).
    if (squaredLength == 0.0f) {
        return point0;
    }
    // The parameter is 0 at point0 and 1 at point1; values outside that range are answered with
    // the nearer end. For (0, 0) to (10, 0) and the point (3, 4), t = 30 / 100 = 0.3, giving (3,
    // 0).
    const float t = Vec::Dot(point - point0, direction) / squaredLength;
    if (t < 0.0f) {
        return point0;
    }
    if (t > 1.0f) {
        return point1;
    }
    return point0 + direction * t;
}

Vector2 Line2D::GetClosestPoint(const Vector2& point) const {
    return GetClosestPoint(point0, point1, point);
}

// Avoids the square root, so it is the cheaper choice when distances are only compared.
float Line2D::GetSqrDistance(const Vector2& point) const {
    return Vec::SqrMagnitude(point - GetClosestPoint(point));
}

float Line2D::GetDistance(const Vector2& point) const {
    return std::sqrt(GetSqrDistance(point));
}

bool Line2D::Parallel(const Line2D& line) const {
    if (point0.x == point1.x) {
        return line.point0.x == line.point1.x;
    }
    const float slope = GetSlopeIntercept().x;
    const float otherSlope = line.GetSlopeIntercept().x;
    return Scalar::Approximately(slope, otherSlope) || Scalar::Approximately(slope, -otherSlope);
}

bool Line2D::Overlaps(const Line2D& line, bool ignoreDirection) const {
    // Identical segments are answered first because their end points sit on the edge of each
    // other's box, which the strict tests at the end exclude.
    if (Equals(line) || (ignoreDirection && SharesBothPointsWith(line))) {
        return true;
    }
    const bool vertical = point0.x == point1.x;
    const bool otherVertical = line.point0.x == line.point1.x;
    const bool horizontal = point0.y == point1.y;
    const bool otherHorizontal = line.point0.y == line.point1.y;
    bool collinear = false;
    if (vertical && otherVertical) {
        collinear =
            ignoreDirection || Scalar::Sign(point1.y - point0.y) == Scalar::Sign(line.point1.y - line.point0.y);
    } else if (horizontal && otherHorizontal) {
        collinear =
            ignoreDirection || Scalar::Sign(point1.x - point0.x) == Scalar::Sign(line.point1.x - line.point0.x);
    } else if (!vertical && !horizontal) {
        const Vector2 slopeIntercept = GetSlopeIntercept();
        const Vector2 otherSlopeIntercept = line.GetSlopeIntercept();
        collinear = Scalar::Approximately(slopeIntercept.y, otherSlopeIntercept.y) &&
                    (ignoreDirection
                         ? Scalar::Approximately(std::fabs(slopeIntercept.x), std::fabs(otherSlopeIntercept.x))
                         : Scalar::Approximately(slopeIntercept.x, otherSlopeIntercept.x));
    }
    if (!collinear) {
        return false;
    }
    // Both directions are tested because one segment may enclose the other. With (0, 0) to (4, 4),
    // the segment (2, 2) to (6, 6) overlaps, while (4, 4) to (8, 8) only touches and does not.
    return Contains(line.point0, false) || Contains(line.point1, false) || line.Contains(point0, false) ||
           line.Contains(point1, false);
}

bool Line2D::PointIsInside(const Vector2& point) const {
    if (Vec::Equal(point, point0) || Vec::Equal(point, point1)) {
        return true;
    }
    // Only the sign of the dot product matters, so the perpendicular is not normalised. Zero means
    // the point is on the carrying line, even beyond the ends.
    return Vec::Dot(Vector2Extensions::Perpendicular(point1 - point0), point - point0) >= 0.0f;
}

bool Line2D::Approximately(const Line2D& line) const {
    return Vector2Extensions::Approximately(point0, line.point0) &&
           Vector2Extensions::Approximately(point1, line.point1);
}

// Order counts: a segment and its reverse differ here, and SharesBothPointsWith is the test that
// accepts both.
bool Line2D::Equals(const Line2D& line) const {
    return Vec::Equal(point0, line.point0) && Vec::Equal(point1, line.point1);
}

std::string Line2D::ToString() const {
    return ToText(point0) + " > " + ToText(point1);
}

} // namespace Utilities

std::size_t std::hash<Utilities::Line2D>::operator()(const Utilities::Line2D& line) const noexcept {
    std::size_t seed = 0;
    for (float value : {line.point0.x, line.point0.y, line.point1.x, line.point1.y}) {
        // The running seed is mixed into each step, so the order of the coordinates affects the
        // result and a reversed segment normally hashes differently.
        seed ^= std::hash<float>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    }
    return seed;
}
