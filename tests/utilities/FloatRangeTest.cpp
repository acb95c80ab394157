/*
 * Pins down how a range converts between a fraction and a value, with and without clamping, and
 * how it behaves when reversed, of zero width, combined or cloned.
 */
#include "utilities/FloatRange.h"

#include "engine/content/DataAsset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Clone.h"

#include <gtest/gtest.h>

namespace {

using Utilities::FloatRange;

TEST(FloatRange, InterpolatesBetweenItsEnds) {
    const FloatRange range(2.0f, 10.0f);
    // 2 + 0.25 * 8 = 4; fractions outside 0 to 1 stop at the ends unless the unclamped form is
    // used, where 2 + 2 * 8 = 18.
    EXPECT_FLOAT_EQ(range.Lerp(0.25f), 4.0f);
    EXPECT_FLOAT_EQ(range.Lerp(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(range.Lerp(2.0f), 10.0f);
    EXPECT_FLOAT_EQ(range.LerpUnclamped(2.0f), 18.0f);
    EXPECT_FLOAT_EQ(range.InverseLerp(4.0f), 0.25f);
    EXPECT_FLOAT_EQ(range.InverseLerp(20.0f), 1.0f);
    EXPECT_FLOAT_EQ(range.InverseLerpUnclamped(18.0f), 2.0f);
    EXPECT_FLOAT_EQ(range.Clamp(-3.0f), 2.0f);
}

// A reversed range is not swapped: clamping tests `min` first, so everything not below `min`
// becomes `max`.
TEST(FloatRange, ReversedRangeClampsMinFirst) {
    const FloatRange range(10.0f, 2.0f);
    EXPECT_FLOAT_EQ(range.LerpUnclamped(0.25f), 8.0f);
    // The interpolated value is 8, as above, but it lies below the `min` of 10 and is raised to
    // it.
    EXPECT_FLOAT_EQ(range.Lerp(0.25f), 10.0f);
    EXPECT_FLOAT_EQ(range.Clamp(12.0f), 2.0f);
    EXPECT_FLOAT_EQ(range.InverseLerpUnclamped(8.0f), 0.25f);
    // The inverse clamps the fraction and not the value, so (8 - 10) / -8 = 0.25 survives.
    EXPECT_FLOAT_EQ(range.InverseLerp(8.0f), 0.25f);
}

TEST(FloatRange, ZeroRangeInvertsToZero) {
    const FloatRange range(3.0f, 3.0f);
    EXPECT_TRUE(range.zeroRange());
    // The width is the divisor, so a range without any answers 0 for both forms.
    EXPECT_EQ(range.InverseLerp(5.0f), 0.0f);
    EXPECT_EQ(range.InverseLerpUnclamped(5.0f), 0.0f);
    EXPECT_FALSE(FloatRange(3.0f, 3.001f).zeroRange());
}

TEST(FloatRange, CombineWidensInPlace) {
    FloatRange range(1.0f, 4.0f);
    // Takes the lower `min` and the higher `max`, changing the range it is called on.
    range.Combine(FloatRange(2.0f, 6.0f));
    EXPECT_EQ(range, FloatRange(1.0f, 6.0f));
    range.Combine(FloatRange(-1.0f, 3.0f));
    EXPECT_EQ(range, FloatRange(-1.0f, 6.0f));
}

class RangeSettings : public Engine::DataAsset {
public:
    FloatRange _speedRange;
    void Fields(Engine::FieldVisitor& v) override { v("_speedRange", _speedRange); }
};

TEST(FloatRange, IsASerialisedRecord) {
    RangeSettings* original = Engine::DataAsset::CreateInstance<RangeSettings>();
    // Reversed on purpose: a copy that sorted its ends would fail.
    original->_speedRange = FloatRange(4.0f, -2.5f);
    RangeSettings* copy = Engine::Clone(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->_speedRange, FloatRange(4.0f, -2.5f));
    Engine::Object::DestroyImmediate(copy);
    Engine::Object::DestroyImmediate(original);
}

} // namespace
