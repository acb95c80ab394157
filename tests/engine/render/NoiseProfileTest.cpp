/*
 * Checks a noise signal made of sine waves added up per axis, for position and for rotation
 * angles. The expected values come from the formula at chosen times, from an upper limit on how
 * fast the sum can change, and from profiles that must stay silent. The signal depends only on the
 * settings and the time passed in, which the comparison with a second, equal profile relies on.
 */
#include "engine/render/NoiseProfile.h"

#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Engine::NoiseOctave;
using Engine::NoiseProfile;
using Engine::Vector3;

// Each octave is an amplitude, a frequency in cycles per second and a phase in degrees. Some axes
// stay without octaves.
std::unique_ptr<NoiseProfile> Shaky() {
    std::unique_ptr<NoiseProfile> profile(Engine::DataAsset::CreateInstance<NoiseProfile>());
    profile->position().x = {{0.05f, 1.3f, 0.0f}, {0.02f, 3.7f, 45.0f}};
    profile->position().y = {{0.03f, 2.1f, 120.0f}};
    profile->rotation().z = {{1.5f, 0.7f, 90.0f}, {0.5f, 5.3f, 10.0f}};
    profile->rotation().x = {{0.8f, 1.1f, 0.0f}};
    return profile;
}

// The steepest slope of a sin(2 pi f t + p) is a times 2 pi f, whatever the phase, and the slopes
// of a sum add up at most. For the x position of Shaky that is 2 pi (0.05 * 1.3 + 0.02 * 3.7),
// about 0.87 units per second.
float Bound(const std::vector<NoiseOctave>& octaves) {
    float slope = 0.0f;
    for (const NoiseOctave& octave : octaves) {
        slope += std::fabs(octave.amplitude) * 2.0f * Engine::Scalar::PI * std::fabs(octave.frequency);
    }
    return slope;
}

TEST(NoiseProfile, SumsSineOctavesPerAxis) {
    std::unique_ptr<NoiseProfile> profile(Engine::DataAsset::CreateInstance<NoiseProfile>());
    profile->position().y = {{2.0f, 0.25f, 90.0f}, {1.0f, 1.0f, 0.0f}};
    profile->rotation().y = {{30.0f, 0.5f, 0.0f}};
    // 2 sin(90° t + 90°) + sin(360° t).
    EXPECT_NEAR(profile->PositionAt(0.0f).y, 2.0f, 1e-5f);
    // At a quarter second the first sine is at 22.5 + 90 = 112.5 degrees, which is 0.625 pi, and
    // the second at its peak of 1.
    EXPECT_NEAR(profile->PositionAt(0.25f).y, 2.0f * std::sin(Engine::Scalar::PI * 0.625f) + 1.0f, 1e-5f);
    EXPECT_NEAR(profile->PositionAt(1.0f).y, 0.0f, 1e-5f);
    EXPECT_EQ(profile->PositionAt(0.7f).x, 0.0f);

    Vector3 position;
    Engine::Quaternion rotation;
    profile->GetSignal(0.5f, position, rotation);
    // Half a second at 0.5 cycles per second is a quarter turn, so the sine is 1 and the angle is
    // the full 30 degrees.
    EXPECT_NEAR(Engine::Quat::Angle(rotation, Engine::Quat::Euler(0.0f, 30.0f, 0.0f)), 0.0f, 1e-3f);
}

TEST(NoiseProfile, TheSignalIsSmoothAndRepeatableEvenLateInARun) {
    const std::unique_ptr<NoiseProfile> profile = Shaky();
    const std::unique_ptr<NoiseProfile> twin = Shaky();
    const float step = 1.0f / 600.0f;
    const float positionSlope = Bound(profile->position().x);
    const float angleSlope = Bound(profile->rotation().z);
    // The second pass starts 3000 seconds in, where floats lie about 0.00024 apart, a sizeable
    // part of the 0.00167 step.
    for (float start : {0.0f, 3000.0f}) {
        float previousTime = start;
        Vector3 previous = profile->PositionAt(start);
        Vector3 previousAngles = profile->RotationAnglesAt(start);
        for (int i = 1; i <= 6000; ++i) {
            // Late in a run the float times themselves are unevenly spaced: bound by the real gap.
            const float time = start + static_cast<float>(i) * step;
            const float gap = time - previousTime;
            const Vector3 position = profile->PositionAt(time);
            const Vector3 angles = profile->RotationAnglesAt(time);
            // The one percent and the small constant leave room for rounding. A fatal check ends
            // the test at the first jump and not after thousands of messages.
            ASSERT_LE(std::fabs(position.x - previous.x), positionSlope * gap * 1.01f + 1e-5f) << time;
            ASSERT_LE(std::fabs(angles.z - previousAngles.z), angleSlope * gap * 1.01f + 1e-4f) << time;
            ASSERT_EQ(position, twin->PositionAt(time));
            previousTime = time;
            previous = position;
            previousAngles = angles;
        }
    }
}

TEST(NoiseProfile, ZeroAmplitudesGiveNoOffset) {
    std::unique_ptr<NoiseProfile> profile = Shaky();
    // Pointers to the axes and their lists let the loops edit the profile in place; frequencies
    // and phases stay as they were.
    for (Engine::NoiseAxes* axes : {&profile->position(), &profile->rotation()}) {
        for (std::vector<NoiseOctave>* axis : {&axes->x, &axes->y, &axes->z}) {
            for (NoiseOctave& octave : *axis) {
                octave.amplitude = 0.0f;
            }
        }
    }
    std::unique_ptr<NoiseProfile> empty(Engine::DataAsset::CreateInstance<NoiseProfile>());
    for (const NoiseProfile* silent : {profile.get(), empty.get()}) {
        for (float time : {0.0f, 0.37f, 12.5f, 4000.0f}) {
            // Both outputs start with values other than the expected ones, so GetSignal has to
            // write them even when there is nothing to add.
            Vector3 position(1.0f);
            Engine::Quaternion rotation(0.0f, 1.0f, 0.0f, 0.0f);
            silent->GetSignal(time, position, rotation);
            EXPECT_EQ(position, Engine::Vectors::zero);
            EXPECT_EQ(rotation, Engine::Quat::Identity());
        }
    }
}

} // namespace
