/*
 * Checks the exact distance and overlap functions against brute force: many sample points are
 * measured with the simpler point distance functions, and the exact answer must agree within the
 * sampling error. Both tests seed the shared random generator before drawing their shapes, so a
 * failing trial number can be found again. The point functions serve as the reference, so an error
 * in one of them would show up here as a mismatch too.
 */
#include "engine/physics/Intersection.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Engine::ColliderShape;
using Engine::Vector3;
namespace Intersection = Engine::Intersection;

Vector3 RandomPoint(float reach) {
    return Vector3(Engine::Random::Range(-reach, reach), Engine::Random::Range(-reach, reach),
                   Engine::Random::Range(-reach, reach));
}

ColliderShape RandomBox() {
    const Engine::Quaternion turn =
        Engine::Quat::Euler(Engine::Random::Range(0.0f, 360.0f), Engine::Random::Range(0.0f, 360.0f),
                            Engine::Random::Range(0.0f, 360.0f));
    // One rotation turns all three axes, so they stay perpendicular to each other.
    const Vector3 axes[3] = {turn * Engine::Vectors::right, turn * Engine::Vectors::up,
                             turn * Engine::Vectors::forward};
    // These are half sizes: a box reaches this far to either side of its center, so it is 0.2 to 4
    // long along each axis.
    const Vector3 extents(Engine::Random::Range(0.1f, 2.0f), Engine::Random::Range(0.1f, 2.0f),
                          Engine::Random::Range(0.1f, 2.0f));
    return ColliderShape::Box(RandomPoint(1.0f), axes, extents);
}

// The exact distances never exceed the smallest distance found by sampling the segment
// densely, and come within the sampling's own error of it.
TEST(Intersection, SegmentDistancesMatchDenseSampling) {
    Engine::Random::Seed(11);
    constexpr int samples = 2000;
    for (int trial = 0; trial < 300; ++trial) {
        const Vector3 a = RandomPoint(4.0f);
        // Every tenth trial shrinks the first segment to a point and every seventh the second;
        // trials 0, 70, 140 and so on do both.
        const Vector3 b = trial % 10 == 0 ? a : RandomPoint(4.0f);
        const Vector3 c = RandomPoint(4.0f);
        const Vector3 d = trial % 7 == 0 ? c : RandomPoint(4.0f);
        const ColliderShape box = RandomBox();

        float sampledSegment = 1e30f;
        float sampledBox = 1e30f;
        for (int i = 0; i <= samples; ++i) {
            const Vector3 p = a + (b - a) * (static_cast<float>(i) / samples);
            sampledSegment =
                std::min(sampledSegment, std::sqrt(Intersection::SqrDistancePointSegment(p, c, d)));
            sampledBox = std::min(sampledBox, std::sqrt(Intersection::SqrDistancePointBox(p, box)));
        }
        // The true closest point lies at most half a step from some sample, and a distance changes
        // by no more than the point moves, so one step is ample slack. A segment 4 long gives a
        // step of 0.002. When a equals b the step is 0 and only the rounding allowance remains.
        const float step = Engine::Vec::Distance(a, b) / samples;
        const float segment = std::sqrt(Intersection::SqrDistanceSegmentSegment(a, b, c, d));
        const float toBox = std::sqrt(Intersection::SqrDistanceSegmentBox(a, b, box));
        EXPECT_LE(segment, sampledSegment + 1e-4f) << "trial " << trial;
        EXPECT_GE(segment, sampledSegment - step - 1e-4f) << "trial " << trial;
        EXPECT_LE(toBox, sampledBox + 1e-4f) << "trial " << trial;
        EXPECT_GE(toBox, sampledBox - step - 1e-4f) << "trial " << trial;
    }
}

// Checked against a grid of points filling the second box: a grid point inside the first means
// an overlap; every point farther from it than the grid's spacing means none.
TEST(Intersection, OrientedBoxesOverlapExactlyWhenTheirVolumesMeet) {
    Engine::Random::Seed(5);
    constexpr int steps = 24;
    int decided = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const ColliderShape a = RandomBox();
        ColliderShape b = RandomBox();
        b = ColliderShape::Box(b.center + RandomPoint(2.5f), b.axes, b.extents);
        float nearest = 1e30f;
        for (int i = 0; i <= steps; ++i) {
            for (int j = 0; j <= steps; ++j) {
                for (int k = 0; k <= steps; ++k) {
                    // Maps grid indices to -1..1 of each half size: 0 gives -1, 12 gives 0, 24
                    // gives 1, so faces and corners are sampled too.
                    const Vector3 f = Vector3(i, j, k) * (2.0f / steps) - Vector3(1.0f);
                    const Vector3 p = b.center + b.axes[0] * (f.x * b.extents.x) +
                                      b.axes[1] * (f.y * b.extents.y) + b.axes[2] * (f.z * b.extents.z);
                    nearest = std::min(nearest, Intersection::SqrDistancePointBox(p, a));
                }
            }
        }
        nearest = std::sqrt(nearest);
        // No grid cell has a diagonal longer than its longest edge times the square root of 3,
        // about 1.73; 1.8 rounds that up. With a largest half size of 1.2 the edge is 0.1 and the
        // spacing 0.18.
        const float spacing = 2.0f * std::max({b.extents.x, b.extents.y, b.extents.z}) / steps * 1.8f;
        if (nearest == 0.0f) {
            EXPECT_TRUE(Intersection::BoxesOverlap(a, b)) << "trial " << trial;
            EXPECT_TRUE(Intersection::BoxesOverlap(b, a)) << "trial " << trial;
            ++decided;
        } else if (nearest > spacing) {
            EXPECT_FALSE(Intersection::BoxesOverlap(a, b)) << "trial " << trial;
            EXPECT_FALSE(Intersection::BoxesOverlap(b, a)) << "trial " << trial;
            ++decided;
        }
    }
    // Trials whose nearest point falls between zero and the spacing prove nothing and are skipped,
    // so this makes sure that enough of the 400 were judged.
    EXPECT_GT(decided, 300);
}

} // namespace
