/*
 * Pins down the random generator's exact output, its repeatability from a seed and the bounds of
 * its ranges. The generator is static state shared by all calls, so each test sets a state or seed
 * before drawing, and the order of draws matters.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

TEST(Random, IsMarsagliasXorshift128) {
    // The published first outputs of xorshift128 from its standard state.
    Engine::Random::SetState({123456789u, 362436069u, 521288629u, 88675123u});
    EXPECT_EQ(Engine::Random::NextUInt(), 3701687786u);
    EXPECT_EQ(Engine::Random::NextUInt(), 458299110u);
    EXPECT_EQ(Engine::Random::NextUInt(), 2500872618u);
}

// Floats are compared exactly: the same seed must give the same state, and the same state the same
// arithmetic.
TEST(Random, ASeedRepeatsItsSequenceAndSeedsDiffer) {
    std::vector<float> first;
    Engine::Random::Seed(42);
    for (int i = 0; i < 8; ++i) {
        first.push_back(Engine::Random::value());
    }
    Engine::Random::Seed(42);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Engine::Random::value(), first[static_cast<std::size_t>(i)]);
    }
    Engine::Random::Seed(43);
    EXPECT_NE(Engine::Random::value(), first[0]);
    // An xorshift state of all zeros yields zero forever, so seed 0 must still expand to a usable
    // state.
    Engine::Random::Seed(0);
    EXPECT_NE(Engine::Random::NextUInt(), 0u);
}

TEST(Random, RangesKeepTheirEnds) {
    Engine::Random::Seed(7);
    bool sawMin = false;
    bool sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range excludes its second argument, so this draws from -2 to 2. With five
        // values and 2000 draws under a fixed seed, both ends are expected to turn up.
        const int n = Engine::Random::Range(-2, 3);
        EXPECT_GE(n, -2);
        EXPECT_LT(n, 3);
        sawMin |= n == -2;
        sawMaxMinusOne |= n == 2;
        const float f = Engine::Random::Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        // With the arguments reversed, the first is still included and the second excluded: 3, 4
        // or 5.
        const int reversed = Engine::Random::Range(5, 2);
        EXPECT_GT(reversed, 2);
        EXPECT_LE(reversed, 5);
        // This span is 4294967295, too large for a signed int, so the width has to be computed
        // without signed overflow.
        const int wide = Engine::Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMaxMinusOne);
    // An empty range returns its start instead of dividing by a zero width.
    EXPECT_EQ(Engine::Random::Range(4, 4), 4);
    EXPECT_EQ(Engine::Random::Range(3.0f, 3.0f), 3.0f);
}

} // namespace
