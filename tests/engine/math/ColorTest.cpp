/*
 * Checks colour conversion, colour blending and gradient evaluation against fixed expected channel
 * values, within a small tolerance. The fixture's gradient serves the blend, stepping and
 * allocation tests, while gradients built in place cover NaN times, absent keys and keys that
 * share a time. GoogleTest builds a new fixture for each test, so a mode set in one does not carry
 * over to another.
 */
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;

void ExpectNear(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(Color, SrgbCurve) {
    struct Case {
        float gamma, linear;
    };
    // Each pair is checked in both directions. 0.04 lies on the straight part of the sRGB curve,
    // 0.04 / 12.92 = 0.0030960, while 0.5 and 0.8 lie on its power part.
    const Case cases[] = {
        {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.21404f}, {0.04f, 0.0030960f}, {0.8f, 0.60383f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(GammaToLinearSpace(c.gamma), c.linear, 1e-5f) << c.gamma;
        EXPECT_NEAR(LinearToGammaSpace(c.linear), c.gamma, 1e-5f) << c.linear;
    }
    // Alpha is not gamma encoded, so it stays 0.5 while red 0.5 becomes 0.21404.
    ExpectNear(Color(0.5f, 1.0f, 0.0f, 0.5f).linear(), {0.21404f, 1.0f, 0.0f, 0.5f});
    ExpectNear(Color(0.3f, 0.6f, 0.9f, 0.25f).linear().gamma(), {0.3f, 0.6f, 0.9f, 0.25f});
}

TEST(Color, LerpClamps) {
    ExpectNear(Color::Lerp(Color::black(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 1.0f});
    ExpectNear(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    // Without the clamp the blend runs past its end: red and alpha both go 0 + 2 * (1 - 0) = 2.
    ExpectNear(Color::LerpUnclamped(Color::transparentBlack(), Color::red(), 2.0f), {2.0f, 0.0f, 0.0f, 2.0f});
}

class GradientTest : public ::testing::Test {
protected:
    // Keys given out of order on purpose.
    Gradient _gradient{{{Color::red(), 1.0f}, {Color::black(), 0.0f}, {Color(0.0f, 1.0f, 0.0f), 0.5f}},
                       {{0.0f, 1.0f}, {1.0f, 0.0f}}};
};

TEST_F(GradientTest, SortsKeysAndBlendsWithAClampedParameter) {
    EXPECT_EQ(_gradient.colorKeys()[0].time, 0.0f);
    EXPECT_EQ(_gradient.colorKeys()[2].time, 1.0f);
    EXPECT_EQ(_gradient.alphaKeys()[0].alpha, 1.0f);
    // Colour and alpha keys are blended independently: 0.25 is halfway from black at 0 to green at
    // 0.5, but a quarter of the way from alpha 1 to alpha 0.
    ExpectNear(_gradient.Evaluate(0.25f), {0.0f, 0.5f, 0.0f, 0.75f});
    ExpectNear(_gradient.Evaluate(0.75f), {0.5f, 0.5f, 0.0f, 0.25f});
    ExpectNear(_gradient.Evaluate(0.5f), {0.0f, 1.0f, 0.0f, 0.5f});
    ExpectNear(_gradient.Evaluate(-3.0f), {0.0f, 0.0f, 0.0f, 1.0f});
    ExpectNear(_gradient.Evaluate(7.0f), {1.0f, 0.0f, 0.0f, 0.0f});
}

TEST_F(GradientTest, FixedModeStepsToTheNextKey) {
    _gradient.mode = Gradient::Mode::Fixed;
    ExpectNear(_gradient.Evaluate(0.0f), {0.0f, 0.0f, 0.0f, 1.0f});
    // The first key at or after the time wins. For colour that is green at 0.5, for alpha it is
    // the 0 at time 1.
    ExpectNear(_gradient.Evaluate(0.25f), {0.0f, 1.0f, 0.0f, 0.0f});
    ExpectNear(_gradient.Evaluate(0.5f), {0.0f, 1.0f, 0.0f, 0.0f});
    ExpectNear(_gradient.Evaluate(0.51f), {1.0f, 0.0f, 0.0f, 0.0f});
    ExpectNear(_gradient.Evaluate(2.0f), {1.0f, 0.0f, 0.0f, 0.0f});
}

TEST_F(GradientTest, EvaluateAllocatesNothing) {
    Testing::AllocationCounter counter;
    float sum = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        sum += _gradient.Evaluate(static_cast<float>(i) / 100.0f).g;
    }
    EXPECT_EQ(counter.count(), 0u);
    // Green is above zero between the outer keys, so the sum also shows that the loop evaluated
    // real colours.
    EXPECT_GT(sum, 0.0f);
}

// Keys inside (0, 1), so that a NaN time falls past both end tests into the key search.
TEST(Gradient, ANaNTimeReadsAsTheStart) {
    Gradient gradient({{Color::red(), 0.2f}, {Color::black(), 0.8f}}, {{0.25f, 0.3f}, {0.75f, 0.6f}});
    for (Gradient::Mode mode : {Gradient::Mode::Blend, Gradient::Mode::Fixed}) {
        gradient.mode = mode;
        ExpectNear(gradient.Evaluate(std::nanf("")), gradient.Evaluate(0.0f));
        // The start is the first key of each kind, red and alpha 0.25.
        ExpectNear(gradient.Evaluate(std::nanf("")), {1.0f, 0.0f, 0.0f, 0.25f});
    }
}

TEST(Gradient, MissingKeysAreWhiteAndOpaque) {
    ExpectNear(Gradient().Evaluate(0.3f), Color::white());
    ExpectNear(Gradient({{Color::red(), 0.3f}}, {}).Evaluate(0.9f), Color::red());
    // The lone alpha key is 0.5 at time 0.2, and it holds after its time as well.
    ExpectNear(Gradient({}, {{0.5f, 0.2f}}).Evaluate(0.9f), {1.0f, 1.0f, 1.0f, 0.5f});
    // Two keys at one time make a hard edge, without a division by zero.
    ExpectNear(Gradient({{Color::black(), 0.5f}, {Color::red(), 0.5f}}, {}).Evaluate(0.6f), Color::red());
    ExpectNear(Gradient({{Color::black(), 0.5f}, {Color::red(), 0.5f}}, {}).Evaluate(0.4f), Color::black());
}

} // namespace
