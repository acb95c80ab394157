/*
 * Checks that distance lookups, nearest point lookups and raycasts on a built path make no
 * allocation.
 */
#include "PathTestSupport.h"

#include "engine/math/Ray.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace PathTesting;

namespace {

TEST(ArcSplinePathAllocation, QueriesAllocateNothing) {
    const auto path = MakePath(ShapeNamed("BankedDescent").points);
    volatile float sink = 0.0f;
    // Created after the path, so what building it allocates stays out of the count.
    Testing::AllocationCounter counter;
    for (int i = 0; i <= 200; ++i) {
        const float along = path->distance() * static_cast<float>(i) / 200.0f;
        const auto info = path->GetInfo(along);
        float distance = 0.0f;
        const auto nearest = path->GetNearestInfo(info.position + Vector3(0.3f, 0.5f, 0.0f), distance);
        const auto hit = path->Raycast(Engine::Ray(info.position + Vector3(0, 2, 0), {0.1f, -1, 0}), 5.0f);
        // The volatile write uses every result, so the compiler cannot drop the queries as unused.
        sink = sink + info.position.x + nearest.position.y + distance + hit.distance;
    }
    EXPECT_EQ(counter.count(), 0u);
}

} // namespace
