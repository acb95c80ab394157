#include "game/tube/TubeFixture.h"

#include "engine/math/Scalar.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Testing::TubeScene;
namespace Tuning = Testing::TubeTuning;
using Game::WaterTrackGetInfoResultType;

constexpr float frame = 1.0f / 60.0f;

TEST(TubeMotion, SteeringMovesTheTubeToItsTargetWithinTheLimits) {
    TubeScene scene;
    scene.Start();
    const float start = scene.lateral();
    scene.tube->input += 0.5f;
    float previousSpeed = 0.0f;
    float fastest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        scene.Step();
        const float speed = scene.tube->velocity().x;
        EXPECT_LE(std::abs(speed - previousSpeed), Tuning::steerAcceleration * frame + 1e-4f) << i;
        fastest = std::max(fastest, std::abs(speed));
        previousSpeed = speed;
        EXPECT_EQ(scene.tube->input, 0.0f);
    }
    EXPECT_LE(fastest, Tuning::steerMaxSpeed);
    EXPECT_GT(fastest, 1.0f);
    // At rest exactly on the target.
    EXPECT_NEAR(scene.lateral(), start + 0.5f, 1e-5f);
    EXPECT_EQ(scene.tube->velocity().x, 0.0f);
    EXPECT_TRUE(scene.tube->contacts().empty());
}

// Steers hard into one wall of A1 and records the bounce.
struct Bounce {
    float entrySpeed = 0.0f;
    float exitSpeed = 0.0f;
    // How far past the wall's reach the last spring step carried the tube (negative).
    float exitOvershoot = 0.0f;
    float deepest = 0.0f;
    int wallFrames = 0;
    int contacts = 0;
    int sounds = 0;
    float rest = 0.0f;
};

Bounce BounceOffWall(float side) {
    TubeScene scene;
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    Bounce bounce;
    int contactsSeen = 0;
    tube.AddUpdateListener(
        tube, [&] { contactsSeen += static_cast<int>(tube.contacts().size()); }, 0);
    const int soundsBefore = scene.Plays(scene.bounceClip.get());
    tube.input += side * 3.0f;
    bool inWall = false;
    float speedBefore = 0.0f;
    for (int i = 0; i < 90; ++i) {
        scene.Step();
        const Game::TrackCollisionInfo& wall = tube.trackInfo().collisionInfo;
        if (wall.collision) {
            if (!inWall) {
                bounce.entrySpeed = speedBefore;
            }
            inWall = true;
            ++bounce.wallFrames;
            bounce.deepest = std::max(bounce.deepest, std::abs(wall.penetrationDistance));
        } else if (inWall) {
            bounce.exitSpeed = tube.velocity().x;
            bounce.exitOvershoot = side * scene.lateral() - (2.0f - Tuning::radius);
            break;
        }
        speedBefore = tube.velocity().x;
    }
    bounce.contacts = contactsSeen;
    bounce.sounds = scene.Plays(scene.bounceClip.get()) - soundsBefore;
    scene.Step(90);
    bounce.rest = scene.lateral();
    EXPECT_EQ(tube.velocity().x, 0.0f);
    return bounce;
}

TEST(TubeMotion, AWallBouncesTheTubeBackElasticallyWithAContactEveryFrame) {
    const Bounce right = BounceOffWall(1.0f);
    EXPECT_NEAR(right.entrySpeed, Tuning::steerMaxSpeed, 1e-3f);
    // Elastic: it leaves on the same spring orbit it came in on, moving out.
    EXPECT_LT(right.exitSpeed, 0.0f);
    EXPECT_LT(right.exitOvershoot, 0.0f);
    const float omega = Tuning::springFrequency;
    EXPECT_NEAR(right.exitSpeed * right.exitSpeed + omega * omega * right.exitOvershoot * right.exitOvershoot,
                right.entrySpeed * right.entrySpeed, 0.01f * right.entrySpeed * right.entrySpeed);
    // The spring: at most as deep as the entry speed over its frequency, and about that deep.
    const float depth = right.entrySpeed / Tuning::springFrequency;
    EXPECT_LE(right.deepest, depth * 1.05f);
    EXPECT_GE(right.deepest, depth * 0.8f);
    EXPECT_GE(right.wallFrames, 4);
    EXPECT_EQ(right.contacts, right.wallFrames);
    EXPECT_EQ(right.sounds, 1);
    // Back inside the wall's reach, at rest.
    EXPECT_LT(right.rest, 2.0f - Tuning::radius);

    // The other wall is its mirror image, down to where the tube comes to rest.
    const Bounce left = BounceOffWall(-1.0f);
    EXPECT_NEAR(left.entrySpeed, -right.entrySpeed, 1e-4f);
    EXPECT_NEAR(left.exitSpeed, -right.exitSpeed, 1e-3f);
    EXPECT_NEAR(left.exitOvershoot, right.exitOvershoot, 1e-4f);
    EXPECT_NEAR(left.deepest, right.deepest, 1e-4f);
    EXPECT_EQ(left.wallFrames, right.wallFrames);
    EXPECT_EQ(left.contacts, right.contacts);
    EXPECT_NEAR(left.rest, -right.rest, 1e-3f);
}

TEST(TubeMotion, ForwardSpeedFollowsTheTargetSpeedAndTheSlope) {
    TubeScene scene;
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    const Game::PlayerCharacterMovementStats stats = tube.movementStats();
    // From rest on level track the tube speeds up at the level acceleration to the target.
    const float level = Engine::Scalar::Lerp(Tuning::uphillAcceleration, Tuning::downhillAcceleration, 0.5f);
    scene.Step();
    const float v0 = tube.velocity().z;
    scene.Step(30);
    EXPECT_NEAR(tube.velocity().z - v0, level * 30.0f * frame, 1e-3f);
    // Each step chases the target at the point where the step began.
    float from = scene.along();
    const auto levelTarget = [&] {
        return stats.GetTargetVelocity(from, from);
    }; // the first section starts at 0
    ASSERT_TRUE(scene.StepUntil(
        [&] {
            const bool reached = tube.velocity().z >= levelTarget();
            from = scene.along();
            return reached;
        },
        300));
    // Then it keeps to the target as the target rises with the distance.
    for (int i = 0; i < 30; ++i) {
        from = scene.along();
        scene.Step();
        EXPECT_NEAR(tube.velocity().z, levelTarget(), 1e-4f);
        EXPECT_EQ(tube.totalDistanceTraveled(), from);
    }
    EXPECT_GT(levelTarget(), Tuning::speedMin + 0.5f);

    // Down the 30 degree stretch of A3 the target is scaled by the slope, and the tube keeps to it.
    const float slopeStart = scene.pieces[2]->totalDistance() - scene.pieces[2]->distance() + 5.235988f;
    ASSERT_TRUE(scene.StepUntil([&] { return scene.along() > slopeStart + 0.5f; }, 600));
    const float downhill = 0.5f + 0.5f * std::sin(30.0f * Engine::Scalar::Deg2Rad);
    const float factor = Engine::Scalar::Lerp(1.0f, Tuning::downhillFactor, (downhill - 0.5f) * 2.0f);
    EXPECT_NEAR(factor, 1.25f, 1e-6f);
    for (int i = 0; i < 20; ++i) {
        from = scene.along();
        scene.Step();
        EXPECT_NEAR(tube.velocity().z, factor * stats.GetTargetVelocity(from, tube.totalDistanceTraveled()),
                    2e-3f);
    }
}

TEST(TubeMotion, OffTheEndOfTheChainTheCheckpointHealsAndTheFlightLandsCentredOnTheNextChain) {
    TubeScene scene;
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    // Well into A3, steer to 0.8 m right of the centre line and take a hole.
    ASSERT_TRUE(scene.StepUntil([&] { return tube.trackResult().track == scene.pieces[2]; }, 600));
    tube.input += 0.8f;
    tube.Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
    const int healsBefore = scene.Plays(scene.healClip.get());
    ASSERT_TRUE(scene.StepUntil([&] { return !tube.onTrack(); }, 600));

    EXPECT_EQ(scene.checkpoints, 1);
    EXPECT_EQ(tube.segmentIndex(), 1);
    EXPECT_EQ(tube.holes(), 0);
    EXPECT_EQ(tube.normalizedPressure(), 1.0f);
    EXPECT_EQ(scene.healed, 1);
    EXPECT_EQ(scene.Plays(scene.healClip.get()), healsBefore + 1);
    EXPECT_EQ(tube.trackResult().type, WaterTrackGetInfoResultType::None);
    const float leftAt = tube.trackInfo().trackPosition.x;
    EXPECT_NEAR(leftAt, 0.8f, 1e-4f);

    // The launch: the unscaled target speed at the end of the section, straight ahead.
    const float launch = tube.movementStats().GetTargetVelocity(tube.trackInfo().trackPosition.y,
                                                                tube.totalDistanceTraveled());
    EXPECT_NEAR(tube.velocity().z, launch, 1e-4f);
    EXPECT_NEAR(tube.velocity().x, 0.0f, 1e-4f);

    // In flight the input is discarded and the score counts on at the launch speed.
    const float distance = tube.totalDistanceTraveled();
    const float lateral = scene.position().x;
    int flightFrames = 0;
    tube.input = 2.0f;
    scene.Step();
    EXPECT_EQ(tube.input, 0.0f);
    ++flightFrames;
    while (!tube.onTrack() && flightFrames < 300) {
        EXPECT_NEAR(tube.totalDistanceTraveled(), distance + flightFrames * frame * launch, 1e-3f);
        scene.Step();
        ++flightFrames;
    }
    ASSERT_TRUE(tube.onTrack());
    EXPECT_GT(flightFrames * frame, Tuning::collisionCheckDelay);
    EXPECT_EQ(tube.trackResult().track, scene.second);
    EXPECT_EQ(scene.Plays(scene.landClip.get()), 2);
    // The drift took the tube back to the centre line: 0.8 m to the left in the world.
    EXPECT_NEAR(scene.position().x - lateral, -leftAt, 0.02f);
    EXPECT_NEAR(tube.trackInfo().trackPosition.x, 0.0f, 0.02f);

    // And it rides on along the new chain.
    const float landedAt = scene.along();
    scene.Step(30);
    EXPECT_TRUE(tube.onTrack());
    EXPECT_GT(scene.along(), landedAt + 1.0f);
    EXPECT_EQ(scene.deaths, 0);
    EXPECT_EQ(scene.checkpoints, 1);
}

TEST(TubeMotion, PushedOverTheOpenSideTheTubeDiesOnceAndFalls) {
    TubeScene scene;
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    const float startTime = Engine::Time::time(); // the run started in the frame of the press
    ASSERT_TRUE(scene.StepUntil([&] { return tube.trackResult().track == scene.pieces[2]; }, 600));
    tube.input += 5.0f;
    ASSERT_TRUE(scene.StepUntil([&] { return tube.dead(); }, 120));
    EXPECT_EQ(tube.trackResult().type, WaterTrackGetInfoResultType::OffRight);
    EXPECT_EQ(tube.deathCause(), Game::DeathCause::OpenSide);
    EXPECT_EQ(scene.deaths, 1);
    ASSERT_EQ(scene.finishes.size(), 1u);
    EXPECT_EQ(scene.deathsBeforeFinish[0], 1);
    EXPECT_EQ(scene.finishes[0].first, Engine::Scalar::RoundToInt(tube.totalDistanceTraveled()));
    EXPECT_NEAR(scene.finishes[0].second, Engine::Time::time() - startTime, 1e-4f);
    EXPECT_GT(scene.finishes[0].first, 40);

    // The dead tube falls with gravity while its horizontal speed dies away.
    Engine::Vector3 v = tube.velocity();
    EXPECT_GT(v.x, 0.0f);
    for (int i = 0; i < 30; ++i) {
        scene.Step();
        const Engine::Vector3 next = tube.velocity();
        EXPECT_NEAR(next.y - v.y, Tuning::gravity * frame, 1e-4f);
        const float horizontal = std::hypot(v.x, v.z);
        EXPECT_NEAR(std::hypot(next.x, next.z), std::max(horizontal - Tuning::airDeceleration * frame, 0.0f),
                    1e-4f);
        v = next;
    }
    EXPECT_EQ(scene.deaths, 1);
    EXPECT_EQ(scene.finishes.size(), 1u);

    // A dead tube still counts its holes and tells its damage listeners.
    int told = 0;
    tube.AddDamageListener(
        tube, [&](const Engine::Vector3&, const Engine::Vector3&, float, float) { ++told; }, 0);
    const int holes = tube.holes();
    tube.Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
    EXPECT_EQ(tube.holes(), holes + 1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(scene.deaths, 1);
}

TEST(TubeMotion, ADeadTubeFallingThroughTheAirComesToAFullHorizontalStop) {
    TubeScene scene;
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    ASSERT_TRUE(scene.StepUntil([&] { return tube.trackResult().track == scene.pieces[2]; }, 600));
    tube.input += 5.0f;
    ASSERT_TRUE(scene.StepUntil([&] { return tube.dead(); }, 120));
    const float horizontal = std::hypot(tube.velocity().x, tube.velocity().z);
    ASSERT_GT(horizontal, 1.0f);

    // The speed dies away at the air deceleration, and is then exactly gone: no turn back, no
    // creeping on, nothing undefined from a speed of 0.
    const int stopFrames = static_cast<int>(std::ceil(horizontal / (Tuning::airDeceleration * frame)));
    scene.Step(stopFrames - 2);
    EXPECT_GT(std::hypot(tube.velocity().x, tube.velocity().z), 0.0f);
    scene.Step(3);
    const Engine::Vector3 stopped = scene.position();
    for (int i = 0; i < 30; ++i) {
        const float fall = tube.velocity().y;
        const float height = scene.position().y;
        scene.Step();
        EXPECT_EQ(tube.velocity().x, 0.0f) << i;
        EXPECT_EQ(tube.velocity().z, 0.0f) << i;
        EXPECT_NEAR(tube.velocity().y - fall, Tuning::gravity * frame, 1e-3f) << i;
        EXPECT_NEAR(scene.position().y - height, tube.velocity().y * frame, 1e-3f) << i;
        EXPECT_EQ(scene.position().x, stopped.x) << i;
        EXPECT_EQ(scene.position().z, stopped.z) << i;
    }
}

TEST(TubeMotion, ATubeThatMissesTheNextChainIsLostAtTheKillHeight) {
    TubeScene scene({.secondChain = false});
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    ASSERT_TRUE(
        scene.StepUntil([&] { return !tube.onTrack() && tube.trackInfo().trackPosition.y > 50.0f; }, 900));
    const float killHeight = scene.landingPoint.y - 5.0f;
    ASSERT_TRUE(scene.StepUntil([&] { return tube.dead(); }, 300));
    // Dead on the first frame below the kill height, falling.
    const float y = scene.position().y;
    EXPECT_LT(y, killHeight);
    EXPECT_GT(y, killHeight + tube.velocity().y * frame * 2.0f);
    EXPECT_EQ(tube.deathCause(), Game::DeathCause::Fall);
    EXPECT_EQ(scene.deaths, 1);
    ASSERT_EQ(scene.finishes.size(), 1u);
    EXPECT_EQ(scene.finishes[0].first, Engine::Scalar::RoundToInt(tube.totalDistanceTraveled()));
}

TEST(TubeMotion, BelowTheKillHeightARisingTubeFliesOnUntilItFalls) {
    // Off a kicker whose kill height lies above it: the whole flight is below the kill height.
    TubeScene scene({.secondChain = false, .launchPitch = 20.0f});
    Game::TrackInfo end;
    scene.pieces[2]->GetTrackInfo(Engine::Vector2(0.0f, scene.pieces[2]->totalDistance()), Tuning::radius,
                                  end);
    scene.pieces[2]->SetKillHeight(end.position.y + 6.0f);
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    ASSERT_TRUE(
        scene.StepUntil([&] { return !tube.onTrack() && tube.trackInfo().trackPosition.y > 50.0f; }, 900));
    EXPECT_GT(tube.velocity().y, 1.0f);
    int risingFrames = 0;
    while (!tube.dead() && risingFrames < 120) {
        EXPECT_LT(scene.position().y, end.position.y + 1.0f);
        scene.Step();
        ++risingFrames;
    }
    EXPECT_TRUE(tube.dead());
    // It died on the first frame it started from below the kill height moving down.
    EXPECT_LT(tube.velocity().y, 0.0f);
    EXPECT_GT(tube.velocity().y, 2.0f * Tuning::gravity * frame);
    EXPECT_GT(risingFrames, 5);
    EXPECT_EQ(scene.deaths, 1);
}

TEST(TubeMotion, OutOfPressureOnTheTrackTheDeadTubeSlidesToAStop) {
    TubeScene scene;
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    scene.Step(30);
    for (int i = 0; i < 9; ++i) {
        tube.Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
    }
    ASSERT_TRUE(scene.StepUntil([&] { return tube.dead(); }, 4.0f / frame + 2));
    EXPECT_LE(tube.normalizedPressure(), 0.0f);
    EXPECT_EQ(tube.deathCause(), Game::DeathCause::Pressure);
    EXPECT_EQ(scene.deaths, 1);
    EXPECT_EQ(tube.trackResult().type, WaterTrackGetInfoResultType::OnTrack);
    // Still in track axes: sideways 0, forward the riding speed.
    const float speed = tube.velocity().z;
    EXPECT_GT(speed, Tuning::speedMin * 0.5f);
    EXPECT_EQ(tube.velocity().y, 0.0f);
    const int slideFrames = static_cast<int>(std::ceil(speed / (Tuning::trackDeceleration * frame)));
    scene.Step(slideFrames);
    EXPECT_EQ(tube.velocity().z, 0.0f);
    const Engine::Vector3 stopped = scene.position();
    scene.Step(30);
    EXPECT_EQ(scene.position(), stopped);
    EXPECT_NEAR(Engine::Vec::Distance(stopped, tube.trackInfo().position), Tuning::radius, 1e-4f);
    EXPECT_EQ(scene.finishes.size(), 1u);
}

TEST(TubeMotion, RidingAndFlyingAllocateNothingOnceWarm) {
    TubeScene scene;
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    int heard = 0;
    tube.AddUpdateListener(
        tube, [&] { heard += static_cast<int>(tube.contacts().size()); }, 3);
    // Warm up: a wall bounce, so every list has reached its working size.
    tube.input += 3.0f;
    scene.Step(60);
    tube.input -= 3.0f;
    scene.Step(60);

    Testing::AllocationCounter counter;
    tube.input -= 3.0f; // another wall, and on through the jump into the flight
    scene.Step(30);
    tube.input += 3.0f;
    ASSERT_TRUE(scene.StepUntil([&] { return !tube.onTrack(); }, 600));
    // The flight, the landing sweep, the landing and the ride on along the next chain.
    ASSERT_TRUE(scene.StepUntil([&] { return tube.onTrack(); }, 120));
    EXPECT_EQ(tube.trackResult().track, scene.second);
    scene.Step(20);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(heard, 0);

    // Off the far end of the next chain, which leads nowhere, and lost: the dead tube's fall.
    ASSERT_TRUE(scene.StepUntil([&] { return tube.dead(); }, 900));
    Testing::AllocationCounter deadCounter;
    scene.Step(30);
    EXPECT_EQ(deadCounter.count(), 0u);
}

} // namespace
