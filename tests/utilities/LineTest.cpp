/*
 * Checks the closest point on a 3D segment given by its two ends, both as a fraction from 0 to 1
 * and as a position. Queries beyond an end stop at that end.
 */
#include "utilities/Line.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Vector3;
using Utilities::Line;

TEST(Line, ClosestNormalizedDistanceIsClampedToTheSegment) {
    const Vector3 start(0.0f, 0.0f, 0.0f);
    const Vector3 end(4.0f, 0.0f, 0.0f);
    // The query projects to x = 1 on a segment of length 4, hence 0.25; its height above the line
    // does not matter.
    EXPECT_FLOAT_EQ(Line::GetClosestNormalizedDistance(start, end, Vector3(1.0f, 3.0f, 0.0f)), 0.25f);
    EXPECT_EQ(Line::GetClosestNormalizedDistance(start, end, Vector3(9.0f, 1.0f, 0.0f)), 1.0f);
    EXPECT_EQ(Line::GetClosestNormalizedDistance(start, end, Vector3(-2.0f, 0.0f, 5.0f)), 0.0f);
}

TEST(Line, ClosestPointStopsAtTheEnds) {
    const Vector3 start(1.0f, 1.0f, 0.0f);
    const Vector3 end(3.0f, 3.0f, 0.0f);
    // The offset (0, 2, 0) dotted with (2, 2, 0) is 4, over a squared length of 8: halfway, at (2,
    // 2, 0).
    const Vector3 middle = Line::GetClosestPoint(start, end, Vector3(1.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(middle.x, 2.0f);
    EXPECT_FLOAT_EQ(middle.y, 2.0f);
    EXPECT_EQ(Line::GetClosestPoint(start, end, Vector3(10.0f, 9.0f, 0.0f)), end);
    EXPECT_EQ(Line::GetClosestPoint(start, end, Vector3(-4.0f, -2.0f, 0.0f)), start);
}

// A zero-length segment (a path piece of length 0, say) is its one point, not NaN.
TEST(Line, ZeroLengthSegmentIsItsStart) {
    const Vector3 point(2.0f, 5.0f, -1.0f);
    const Vector3 queries[] = {point, Vector3(0.0f), Vector3(7.0f, 1.0f, 3.0f)};
    for (const Vector3& query : queries) {
        EXPECT_EQ(Line::GetClosestNormalizedDistance(point, point, query), 0.0f);
        EXPECT_EQ(Line::GetClosestPoint(point, point, query), point);
    }
}

} // namespace
