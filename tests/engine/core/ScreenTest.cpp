/*
 * Checks that the static screen settings replace unusable densities with a fallback and clamp
 * negative sizes to zero.
 */
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Screen, AnUnknownDensityFallsBackToTheBaselineDensity) {
    struct Case {
        float reported;
        float expected;
    };
    const Case cases[] = {
        {0.0f, Engine::Screen::fallbackDpi},
        {-3.0f, Engine::Screen::fallbackDpi},
        {std::nanf(""), Engine::Screen::fallbackDpi},
        {std::numeric_limits<float>::infinity(), Engine::Screen::fallbackDpi},
        {320.0f, 320.0f},
        {1.5f, 1.5f},
    };
    // NaN compares false with everything and infinity passes a plain positive check, so both need
    // handling beyond a test for zero or less.
    for (const Case& c : cases) {
        Engine::Screen::SetDpi(c.reported);
        EXPECT_EQ(Engine::Screen::dpi(), c.expected) << c.reported;
    }
    Engine::Screen::SetDpi(0.0f);
    // The raw report stays readable even while dpi() gives the fallback.
    EXPECT_EQ(Engine::Screen::reportedDpi(), 0.0f);
}

TEST(Screen, ResolutionIsNeverNegative) {
    Engine::Screen::SetResolution(720, 1280);
    EXPECT_EQ(Engine::Screen::width(), 720);
    EXPECT_EQ(Engine::Screen::height(), 1280);
    Engine::Screen::SetResolution(-1, 5);
    // The sides are clamped separately: -1 becomes 0 and the valid 5 is kept.
    EXPECT_EQ(Engine::Screen::width(), 0);
    EXPECT_EQ(Engine::Screen::height(), 5);
}

} // namespace
