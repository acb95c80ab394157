/*
 * Checks the three static WaterUtils functions as pure calls, with no scene or frame stepping. One
 * gives an interpolation factor from the track direction, one scales an offset by such a factor,
 * and one uses it to swing a water normal away from straight up. Float results are compared within
 * tolerances, because rotations and normalisation round.
 */
#include "game/track/WaterUtils.h"
#include "engine/math/Scalar.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;
using Game::WaterUtils;

TEST(WaterUtils, InterpolationFadesOnlyOnFallingTrack) {
    struct Case {
        const char* name;
        Vector3 direction;
        float expected;
    };
    // Pitched 30 degrees down, forward has y = -sin 30 = -0.5, and the expected factor is 1 - 0.5
    // = 0.5.
    const Vector3 thirtyBelow = Engine::Quat::Euler(30.0f, 0.0f, 0.0f) * Engine::Vectors::forward;
    const Case cases[] = {
        {"level", {0, 0, 1}, 1.0f},
        {"up", {0, 1, 0}, 1.0f},
        {"rising", Engine::Quat::Euler(-40.0f, 0.0f, 0.0f) * Engine::Vectors::forward, 1.0f},
        {"30 degrees below the horizontal", thirtyBelow, 0.5f},
        {"straight down", {0, -1, 0}, 0.0f},
    };
    ASSERT_LT(thirtyBelow.y, 0.0f) << "a positive pitch turns forward downwards";
    for (const Case& c : cases) {
        EXPECT_NEAR(WaterUtils::GetWaterInterpolation(c.direction), c.expected, 1e-5f) << c.name;
    }
}

TEST(WaterUtils, OffsetScalesByInterpolation) {
    EXPECT_FLOAT_EQ(WaterUtils::GetWaterOffset(0.8f, 0.5f), 0.4f);
    EXPECT_FLOAT_EQ(WaterUtils::GetWaterOffset(-0.3f, 0.0f), 0.0f);
}

TEST(WaterUtils, NormalTurnsFromUpAlongTheGreatCircle) {
    const Vector3 tilted = Engine::Vec::Normalize(Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Engine::Vec::Equal(WaterUtils::GetWaterNormal(tilted, 0.0f), Engine::Vectors::up));
    EXPECT_TRUE(Engine::Vec::Equal(WaterUtils::GetWaterNormal(tilted, 1.0f), tilted));

    // The tilted normal lies 45 degrees from up, so halfway is 22.5 degrees.
    const Vector3 half = WaterUtils::GetWaterNormal(tilted, 0.5f);
    EXPECT_NEAR(Engine::Vec::Angle(Engine::Vectors::up, half), 22.5f, 1e-3f);
    EXPECT_NEAR(Engine::Vec::Magnitude(half), 1.0f, 1e-5f);
    EXPECT_NEAR(half.z, 0.0f, 1e-6f) << "stays in the plane of up and the normal";
    // A vector mirrored to negative x would pass the angle, length and z checks too; this one
    // rules it out.
    EXPECT_GT(half.x, 0.0f);

    // The parameter is clamped.
    EXPECT_TRUE(Engine::Vec::Equal(WaterUtils::GetWaterNormal(tilted, 2.0f), tilted));
    EXPECT_TRUE(Engine::Vec::Equal(WaterUtils::GetWaterNormal(tilted, -1.0f), Engine::Vectors::up));
}

} // namespace
