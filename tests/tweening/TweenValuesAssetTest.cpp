/*
 * Loads a colour tween asset from the test fixtures and checks that its easing curve, which has to
 * be resolved from the stored fields, works after loading and after cloning.
 */
#include "tweening/TweenValuesAssets.h"

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"

#include <gtest/gtest.h>

namespace {

using Kinetra::Easing;
using Kinetra::EasingDirectionType;
using Kinetra::EasingFunctionType;

TEST(TweenValuesAsset, LoadedAndClonedValuesEaseWithTheirAuthoredCurve) {
    Engine::Resources::SetContentRoot(CHUTE_TEST_DIR "/tweening/fixtures");
    auto* asset = Engine::Resources::Load<Kinetra::ColorTweenValuesAsset>("data/Flash");
    ASSERT_NE(asset, nullptr);
    // Back easing dips below zero near its start, so a negative value tells it apart from the
    // linear curve, which would give 0.2 here.
    const float backIn = Easing(EasingFunctionType::Back, EasingDirectionType::EaseIn).Ease(0.1f, 0.5f);
    ASSERT_LT(backIn, 0.0f);

    const Kinetra::ColorTweenValues values = asset->values();
    EXPECT_EQ(values.value(), Engine::Color(1.0f, 0.5f, 0.0f, 0.25f));
    EXPECT_FLOAT_EQ(values.duration(), 0.5f);
    EXPECT_FLOAT_EQ(values.delay(), 0.125f);
    // The curve is resolved again once the fields are read, not left at the default linear one.
    EXPECT_FLOAT_EQ(values.easing().Ease(0.1f, 0.5f), backIn);

    auto* copy = Engine::Clone(asset);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->values().easing().Ease(0.1f, 0.5f), backIn);
    // The clone was not loaded through Resources, so the test destroys it itself.
    Engine::Object::DestroyImmediate(copy);
    Engine::Resources::UnloadAll();
}

} // namespace
