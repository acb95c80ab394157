/*
 * Checks the target speed as a function of distance and of track slope. Both tests use one tuning
 * with round ranges, so expected speeds can be worked out by hand. The slope test reuses the 50 m
 * speed of the distance test as its base.
 */
#include "support/SetField.h"

#include "engine/math/Quaternion.h"
#include "game/tube/PlayerCharacterMovementStats.h"
#include "game/track/TrackInfo.h"

#include <gtest/gtest.h>

namespace {

// The minimums not set here keep their defaults; the expected speeds hold only if those are 0.
Game::PlayerCharacterMovementStats Stats() {
    Game::PlayerCharacterMovementStats stats;
    Testing::Tuning<Game::PlayerCharacterMovementStats> tuning(stats);
    EXPECT_TRUE(tuning.Set("_velocityDistanceRange.max", 100.0f));
    EXPECT_TRUE(tuning.Set("_velocityRange.min", 6.0f));
    EXPECT_TRUE(tuning.Set("_velocityRange.max", 12.0f));
    EXPECT_TRUE(tuning.Set("_velocityMultiplierRange.min", 0.5f));
    EXPECT_TRUE(tuning.Set("_velocityMultiplierRange.max", 1.5f));
    EXPECT_TRUE(tuning.Set("_gameDistanceRange.max", 500.0f));
    EXPECT_TRUE(tuning.Set("_distanceOffsetRange.max", 50.0f));
    return stats;
}

TEST(PlayerCharacterMovementStats, TargetSpeedRisesWithinASectionAndLaterSectionsStartHigher) {
    const Game::PlayerCharacterMovementStats stats = Stats();
    EXPECT_EQ(stats.defaultVelocity(), 6.0f);
    // The section's start is gameDistance - trackDistance. For {20, 520} that is 500 m, giving the
    // full 50 m offset: 70 of 100 m, so 6 + 0.7 * 6 = 10.2.
    const struct {
        float trackDistance, gameDistance, speed;
    } cases[] = {
        {0, 0, 6.0f},      {50, 50, 9.0f}, {100, 100, 12.0f},
        {200, 200, 12.0f}, {0, 250, 7.5f}, // the section began at 250 m: 25 m further up the schedule
        {20, 520, 10.2f}, // began past the end of the game-distance range: the full 50 m offset
        {-10, -10, 6.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(stats.GetTargetVelocity(c.trackDistance, c.gameDistance), c.speed, 1e-5f)
            << c.trackDistance << " " << c.gameDistance;
    }
}

TEST(PlayerCharacterMovementStats, SlopeScalesTheTargetSpeed) {
    const Game::PlayerCharacterMovementStats stats = Stats();
    // The factor follows the sine of the pitch, not the angle: 30 degrees gives 1 + 0.5 * 0.5 =
    // 1.25.
    const struct {
        Engine::Vector3 euler;
        float factor;
    } cases[] = {
        {{0, 0, 0}, 1.0f},    {{0, 70, 20}, 1.0f}, // level, also turned and banked
        {{30, 0, 0}, 1.25f},  {{90, 0, 0}, 1.5f},  // downhill, straight down
        {{-30, 0, 0}, 0.75f}, {{-90, 0, 0}, 0.5f}, // uphill, straight up
    };
    for (const auto& c : cases) {
        Game::TrackInfo info;
        info.rotation = Engine::Quat::Euler(c.euler);
        // Straight down expects 13.5, above the 12 maximum, so the factor applies after the speed
        // is clamped.
        EXPECT_NEAR(stats.GetTargetVelocity(info, 50.0f, 50.0f), c.factor * 9.0f, 1e-4f) << c.euler.x;
    }
}

} // namespace
