/*
 * Exercises the geometry queries of a 2D segment with coordinates small enough to work out by
 * hand. Many cases sit on a limit: vertical segments, shared end points, touching boxes and
 * segments without length. Queries with an output parameter reset it to zero when they fail, so
 * the tests seed it with some other value to see that happen. The order of the two points matters
 * for equality but not for the test of shared points.
 */
#include "utilities/Line2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

namespace {

using Engine::Vector2;
using Utilities::Line2D;

TEST(Line2D, SlopeIntercept) {
    // The result holds the slope in x and the intercept in y: (7 - 3) / (3 - 1) = 2, then 3 - 2 *
    // 1 = 1.
    EXPECT_EQ(Line2D({1.0f, 3.0f}, {3.0f, 7.0f}).GetSlopeIntercept(), Vector2(2.0f, 1.0f));
    // A vertical segment has no run to divide by, and both parts come back infinite.
    const Vector2 vertical = Line2D({2.0f, 0.0f}, {2.0f, 5.0f}).GetSlopeIntercept();
    EXPECT_TRUE(std::isinf(vertical.x) && std::isinf(vertical.y));
}

TEST(Line2D, CrossingSegmentsIntersect) {
    Vector2 point(5.0f);
    // The segments lie on y = x and y = 2 - x, which meet at (1, 1).
    EXPECT_TRUE(
        Line2D({0.0f, 0.0f}, {2.0f, 2.0f}).CheckIntersection(Line2D({0.0f, 2.0f}, {2.0f, 0.0f}), point));
    EXPECT_FLOAT_EQ(point.x, 1.0f);
    EXPECT_FLOAT_EQ(point.y, 1.0f);

    // A vertical segment crossing a sloped one.
    EXPECT_TRUE(
        Line2D({1.0f, -1.0f}, {1.0f, 3.0f}).CheckIntersection(Line2D({0.0f, 0.0f}, {2.0f, 2.0f}), point));
    EXPECT_EQ(point, Vector2(1.0f, 1.0f));
}

TEST(Line2D, NonCrossingSegmentsDoNotIntersect) {
    const Line2D diagonal({0.0f, 0.0f}, {2.0f, 2.0f});
    const Line2D cases[] = {
        Line2D({2.0f, 2.0f}, {4.0f, 0.0f}),                                      // shares an end point
        Line2D({0.0f, 0.0f}, {3.0f, -1.0f}), Line2D({1.0f, 0.0f}, {3.0f, 2.0f}), // parallel
        Line2D({3.0f, 0.0f}, {4.0f, -1.0f}), // the carrying lines cross outside both
        Line2D({1.0f, 1.0f}, {1.0f, 1.0f}),  // invalid
    };
    for (const Line2D& other : cases) {
        SCOPED_TRACE(other.ToString());
        // Seeded anew for each case, so that a reset by an earlier one cannot hide a missing reset
        // here.
        Vector2 point(5.0f);
        EXPECT_FALSE(diagonal.CheckIntersection(other, point));
        EXPECT_EQ(point, Vector2(0.0f));
        // The answer must not depend on which segment is asked.
        EXPECT_FALSE(other.CheckIntersection(diagonal));
    }
}

TEST(Line2D, XIntersect) {
    float x = 5.0f;
    // A horizontal segment has no single x at its own height, so it reports no hit.
    EXPECT_FALSE(Line2D({0.0f, 0.0f}, {4.0f, 0.0f}).XIntersect(0.0f, x));
    EXPECT_EQ(x, 0.0f);
    const Line2D vertical({0.0f, 0.0f}, {0.0f, 4.0f});
    // The bottom counts while the top does not, so where two segments are stacked end to end their
    // shared height belongs to one of them.
    EXPECT_TRUE(vertical.XIntersect(0.0f, x));
    EXPECT_FALSE(vertical.XIntersect(4.0f, x)); // the top is excluded
    // Height 3 of 4 is three quarters of the way up, and 0.75 * 2 = 1.5.
    EXPECT_TRUE(Line2D({0.0f, 0.0f}, {2.0f, 4.0f}).XIntersect(3.0f, x));
    EXPECT_FLOAT_EQ(x, 1.5f);

    int whole = 7;
    EXPECT_TRUE(Line2D({0.0f, 0.0f}, {5.0f, 2.0f}).XIntersect(1, whole));
    EXPECT_EQ(whole, 2); // 2.5 rounds to even
    // 2 is this segment's top, so the integer form excludes it as well and resets its output.
    EXPECT_FALSE(Line2D({0.0f, 0.0f}, {5.0f, 2.0f}).XIntersect(2, whole));
    EXPECT_EQ(whole, 0);
}

TEST(Line2D, Raycast) {
    const Line2D segment({0.0f, 0.0f}, {0.0f, 10.0f});
    Vector2 point(5.0f);
    // Four steps of (-1, 0.5) lead from x = 4 to x = 0 and raise y from 3 to 5, within the
    // segment's 0 to 10.
    EXPECT_TRUE(segment.Raycast({4.0f, 3.0f}, {-1.0f, 0.5f}, point));
    EXPECT_EQ(point, Vector2(0.0f, 5.0f));
    EXPECT_FALSE(segment.Raycast({4.0f, 3.0f}, {1.0f, -0.5f}, point)); // pointing away
    EXPECT_EQ(point, Vector2(0.0f));
    // Four steps upward by 4 each arrive at y = 19, past the end at 10.
    EXPECT_FALSE(segment.Raycast({4.0f, 3.0f}, {-1.0f, 4.0f}, point)); // passes above the end
    EXPECT_FALSE(segment.Raycast({4.0f, 3.0f}, {0.0f, 1.0f}, point));  // parallel
}

TEST(Line2D, ClosestPointAndDistance) {
    const Line2D segment({0.0f, 0.0f}, {4.0f, 0.0f});
    EXPECT_EQ(segment.GetClosestPoint({1.0f, 3.0f}), Vector2(1.0f, 0.0f));
    // The projection falls before the start, so the start is the answer; the next query falls past
    // the end.
    EXPECT_EQ(segment.GetClosestPoint({-2.0f, 3.0f}), Vector2(0.0f, 0.0f));
    EXPECT_EQ(segment.GetClosestPoint({6.0f, -1.0f}), Vector2(4.0f, 0.0f));
    // The nearest point is the end (4, 0), so the offsets are 3 and 4 and the square is 9 + 16 =
    // 25.
    EXPECT_FLOAT_EQ(segment.GetSqrDistance({7.0f, 4.0f}), 25.0f);
    EXPECT_FLOAT_EQ(segment.GetDistance({7.0f, 4.0f}), 5.0f);
    // A zero-length segment answers its point instead of NaN.
    EXPECT_EQ(Line2D::GetClosestPoint({1.0f, 1.0f}, {1.0f, 1.0f}, {3.0f, 2.0f}), Vector2(1.0f, 1.0f));
}

TEST(Line2D, Parallel) {
    const Line2D rising({0.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_TRUE(rising.Parallel(Line2D({0.0f, 3.0f}, {2.0f, 5.0f})));
    EXPECT_TRUE(rising.Parallel(Line2D({0.0f, 1.0f}, {1.0f, 0.0f}))); // opposite slopes count too
    EXPECT_FALSE(rising.Parallel(Line2D({0.0f, 0.0f}, {1.0f, 2.0f})));
    EXPECT_FALSE(rising.Parallel(Line2D({0.0f, 0.0f}, {0.0f, 2.0f})));
    const Line2D vertical({1.0f, 0.0f}, {1.0f, 1.0f});
    // Two vertical segments count as parallel even when they run in opposite directions.
    EXPECT_TRUE(vertical.Parallel(Line2D({3.0f, 5.0f}, {3.0f, 2.0f})));
    EXPECT_FALSE(vertical.Parallel(rising));
}

TEST(Line2D, Overlaps) {
    const Line2D sloped({0.0f, 0.0f}, {4.0f, 4.0f});
    EXPECT_TRUE(sloped.Overlaps(Line2D({2.0f, 2.0f}, {6.0f, 6.0f}), false));
    EXPECT_FALSE(sloped.Overlaps(Line2D({5.0f, 5.0f}, {6.0f, 6.0f}), false)); // same line, apart
    EXPECT_FALSE(sloped.Overlaps(Line2D({2.0f, 3.0f}, {6.0f, 7.0f}), false)); // parallel, offset
    // The flag lets points on the edge of the box count. Without it, the reversed copy below has
    // both ends on the box's corners, and as its points are in another order it is not equal
    // either.
    EXPECT_TRUE(sloped.Overlaps(Line2D({4.0f, 4.0f}, {0.0f, 0.0f}), true));
    EXPECT_FALSE(sloped.Overlaps(Line2D({4.0f, 4.0f}, {0.0f, 0.0f}), false));
    // The strict box of an axis-aligned segment is empty: such pairs overlap only when equal.
    const Line2D horizontal({0.0f, 0.0f}, {4.0f, 0.0f});
    EXPECT_FALSE(horizontal.Overlaps(Line2D({2.0f, 0.0f}, {6.0f, 0.0f}), false));
    EXPECT_TRUE(horizontal.Overlaps(horizontal, false));
}

TEST(Line2D, PointTests) {
    const Line2D segment({0.0f, 0.0f}, {4.0f, 2.0f});
    EXPECT_TRUE(segment.PointIsOnLine({2.0f, 1.0f}));
    EXPECT_FALSE(segment.PointIsOnLine({6.0f, 3.0f})); // outside the box
    // Inside the bounding box, but the line has y = 1 at x = 2.
    EXPECT_FALSE(segment.PointIsOnLine({2.0f, 2.0f}));
    EXPECT_TRUE(Line2D({1.0f, 0.0f}, {1.0f, 3.0f}).PointIsOnLine({1.0f, 2.0f}));

    // A point on the line itself counts as inside.
    EXPECT_TRUE(segment.PointIsInside({4.0f, 2.0f}));
    EXPECT_TRUE(segment.PointIsInside({3.0f, 0.0f})); // the side Perpendicular points to
    EXPECT_FALSE(segment.PointIsInside({0.0f, 3.0f}));
    // The flag decides whether a corner of the bounding box belongs to it.
    EXPECT_TRUE(segment.Contains({4.0f, 2.0f}, true));
    EXPECT_FALSE(segment.Contains({4.0f, 2.0f}, false));
}

TEST(Line2D, EqualityTextAndHash) {
    const Line2D line({1.0f, 2.0f}, {3.0f, 4.0f});
    const Line2D reversed({3.0f, 4.0f}, {1.0f, 2.0f});
    EXPECT_TRUE(line == Line2D({1.0f, 2.0f}, {3.0f, 4.0f}));
    EXPECT_TRUE(line != reversed);
    EXPECT_TRUE(line.SharesBothPointsWith(reversed));
    EXPECT_TRUE(line.SharesAPointWith(Line2D({3.0f, 4.0f}, {9.0f, 9.0f})));
    EXPECT_FALSE(line.SharesAPointWith(Line2D({3.0f, 5.0f}, {9.0f, 9.0f})));
    EXPECT_TRUE(line.Approximately(Line2D({1.0f, 2.0000001f}, {3.0f, 4.0f})));
    EXPECT_EQ(line.ToString(), "(1.00, 2.00) > (3.00, 4.00)");

    std::unordered_set<Line2D> set{line, reversed};
    // The lookup uses a separate but equal line, so it relies on equal lines having equal hashes.
    EXPECT_EQ(set.count(Line2D({1.0f, 2.0f}, {3.0f, 4.0f})), 1u);
}

} // namespace
