/*
 * Checks that a box built from a centre and a full size, not half extents, grows to take in points
 * and other boxes, and that its faces count as inside.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

namespace {

using Engine::Bounds;
using Engine::Vector3;

TEST(Bounds, EncapsulateGrowsJustEnough) {
    Bounds bounds(Vector3(1.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(bounds.min(), Vector3(0.0f, -1.0f, -1.0f));
    EXPECT_EQ(bounds.max(), Vector3(2.0f, 1.0f, 1.0f));
    bounds.Encapsulate(Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(bounds.size(), Vector3(2.0f));
    bounds.Encapsulate(Vector3(4.0f, -3.0f, 0.0f));
    EXPECT_EQ(bounds.min(), Vector3(0.0f, -3.0f, -1.0f));
    EXPECT_EQ(bounds.max(), Vector3(4.0f, 1.0f, 1.0f));
    EXPECT_TRUE(bounds.Contains(Vector3(4.0f, 1.0f, 1.0f)));
    EXPECT_FALSE(bounds.Contains(Vector3(4.1f, 0.0f, 0.0f)));
    // This box spans z from 4 to 6, so only the upper z limit moves.
    bounds.Encapsulate(Bounds(Vector3(0.0f, 0.0f, 5.0f), Vector3(2.0f)));
    EXPECT_EQ(bounds.max(), Vector3(4.0f, 1.0f, 6.0f));
}

} // namespace
