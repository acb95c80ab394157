#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "game/track/TrackInfo.h"
#include "game/body/Wake.h"
#include "support/AllocationCounter.h"
#include "support/SetField.h"
#include "game/track/WaterTrackFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using WaterTrackTesting::Chain;

// A wake on its own object at the world origin, tuned with round numbers, over the fixture's
// chain laid straight from the origin along +z.
struct WakeRig {
    Chain chain{Vector3(0.0f), Engine::Quat::Identity(), 0.0f};
    Game::Wake* wake = nullptr;

    explicit WakeRig(int maxPoints = 4) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Wake");
        object->SetActive(false);
        object->AddComponent<Engine::MeshFilter>();
        wake = object->AddComponent<Game::Wake>();
        Testing::SetField(*wake, "_maxPoints", maxPoints);
        Testing::SetField(*wake, "_maxPointDistance", 0.5);
        Testing::SetField(*wake, "_maxPointLifetime", 1.0);
        Testing::SetField(*wake, "_expansionSpeed", 0.5);
        Testing::SetField(*wake, "_maxColorDistance", 4.0);
        object->SetActive(true);
    }

    // One frame of `seconds`, then the wake fed (or faded with no track).
    void Frame(float seconds, Game::WaterTrack* track, Vector3 left, Vector3 right) {
        Engine::Application::current()->Step(seconds);
        wake->UpdateWake(track, left, right, Vector2(1.0f, 0.0f));
    }
    void Feed(float seconds, float along) {
        Frame(seconds, chain.straight, Vector3(-0.5f, 0.1f, along), Vector3(0.5f, 0.1f, along));
    }
    void Fade(float seconds) { Frame(seconds, nullptr, Vector3(0.0f), Vector3(0.0f)); }
    const Vector3& vertex(int i) const { return wake->mesh().vertices()[static_cast<size_t>(i)]; }
};

TEST(Wake, PointsAreFixedOnlyOnceTheWaterLineHasMovedFarEnoughAndTheRingKeepsTheNewest) {
    WakeRig rig(4);
    rig.Feed(0.01f, 1.0f);
    EXPECT_EQ(rig.wake->pointCount(), 2) << "a new ribbon starts as two identical points";
    EXPECT_EQ(rig.wake->point(0).leftUV, 0.0f);
    EXPECT_EQ(rig.wake->point(1).rightUV, 0.0f);

    rig.Feed(0.01f, 1.4f); // 0.4 m from the last fixed point: only the head moves
    EXPECT_EQ(rig.wake->pointCount(), 2);
    EXPECT_FLOAT_EQ(rig.wake->point(0).originLeftPosition.z, 1.4f);
    EXPECT_FLOAT_EQ(rig.wake->point(0).leftUV, 0.4f);

    rig.Feed(0.01f, 1.6f); // 0.6 m: the previous head stays behind
    EXPECT_EQ(rig.wake->pointCount(), 3);
    EXPECT_FLOAT_EQ(rig.wake->point(1).originLeftPosition.z, 1.4f);
    EXPECT_FLOAT_EQ(rig.wake->point(0).leftUV, 0.6f) << "lengths run from the last fixed point";

    rig.Feed(0.01f, 2.2f);
    rig.Feed(0.01f, 2.8f);
    EXPECT_EQ(rig.wake->pointCount(), 4) << "the ring is full";
    EXPECT_FLOAT_EQ(rig.wake->point(3).originLeftPosition.z, 1.4f) << "the oldest point was given up";
}

TEST(Wake, PointsExpireOldestFirstAndAnUnfedWakeFinishes) {
    WakeRig rig(8);
    rig.Feed(0.25f, 1.0f); // t 0.25: two points at 1.0
    rig.Feed(0.25f, 1.6f); // t 0.5: fixed at 1.6 once the head moves on
    rig.Feed(0.25f, 2.2f); // t 0.75
    ASSERT_EQ(rig.wake->pointCount(), 4);

    // Within reach of the last fixed point only the head is rewritten, so it never ages.
    rig.Feed(0.5f, 2.0f); // t 1.25
    EXPECT_EQ(rig.wake->pointCount(), 4) << "points exactly as old as the lifetime stay";
    rig.Feed(0.25f, 2.0f); // t 1.5
    EXPECT_EQ(rig.wake->pointCount(), 2) << "the pair the ribbon started with is gone";
    rig.Feed(0.5f, 2.0f); // t 2.0
    EXPECT_EQ(rig.wake->pointCount(), 1) << "only the head is left";

    rig.Feed(0.25f, 2.05f); // t 2.25
    EXPECT_EQ(rig.wake->pointCount(), 2) << "with one point left the ribbon starts again";
    EXPECT_EQ(rig.wake->point(0).leftUV, 0.0f);
    EXPECT_EQ(rig.wake->point(1).leftUV, 0.0f);

    rig.Fade(1.0f);
    EXPECT_FALSE(rig.wake->finished()) << "not yet older than the lifetime";
    rig.Fade(0.25f);
    EXPECT_TRUE(rig.wake->finished());
}

TEST(Wake, AgedPointsWidenAlongTheirTangentAndSpareSegmentsHaveNoArea) {
    WakeRig rig(8);
    rig.Feed(0.01f, 1.0f);
    rig.Feed(0.01f, 2.0f);
    ASSERT_EQ(rig.wake->pointCount(), 3);
    // Stop feeding: every point keeps its place and ages.
    for (int i = 0; i < 4; ++i) {
        rig.Fade(0.2f);
    }
    ASSERT_EQ(rig.wake->pointCount(), 3);
    // The head was written 0.8 s ago: 0.4 m out on each side of its 1 m wide water line.
    const float width = Engine::Vec::Distance(rig.vertex(0), rig.vertex(1));
    EXPECT_NEAR(width, 1.0f + 2.0f * 0.8f * 0.5f, 1e-4f);
    // Right edge first, lifted to the recorded height above the surface.
    Game::TrackInfo surface;
    rig.chain.straight->GetTrackInfo(Vector2(0.5f + 0.4f, 2.0f), 0.2f, surface);
    EXPECT_NEAR(Engine::Vec::Distance(rig.vertex(0), surface.position + Vector3(0.0f, 0.1f, 0.0f)), 0.0f, 1e-4f);

    const int meshSegments = 8 + 1;
    for (int k = 3; k < meshSegments; ++k) {
        EXPECT_EQ(rig.vertex(2 * k), rig.vertex(4)) << "segment " << k;
        EXPECT_EQ(rig.vertex(2 * k + 1), rig.vertex(5)) << "segment " << k;
    }
}

TEST(Wake, TheRibbonBendsWithTheCurvedPieceItWasRecordedOn) {
    WakeRig rig(8);
    // Points along the banked curve (track distance runs along the whole chain), 0.3 m above its
    // surface, to the right of the centre line.
    const Game::WaterTrack& curve = *rig.chain.curve;
    for (float along = curve.totalDistance() - curve.distance(); along < curve.totalDistance(); along += 0.75f) {
        rig.Frame(0.02f, rig.chain.curve, Vector3(0.2f, 0.3f, along), Vector3(0.6f, 0.3f, along));
    }
    ASSERT_GE(rig.wake->pointCount(), 6);
    for (int i = 0; i < rig.wake->pointCount(); ++i) {
        const Game::Wake::WakePoint& point = rig.wake->point(i);
        const float spread = (Engine::Time::time() - point.creationTime) * 0.5f;
        Game::TrackInfo surface;
        rig.chain.curve->GetTrackInfo(Vector2(point.originRightPosition.x + spread, point.originRightPosition.z), 0.2f,
                                      surface);
        const Vector3 up = Engine::Quat::Rotate(surface.rotation, Vector3(0.0f, 1.0f, 0.0f));
        EXPECT_NEAR(Engine::Vec::Distance(rig.vertex(2 * i), surface.position + up * 0.3f), 0.0f, 1e-4f) << "point " << i;
    }
    // Following a right-hand bend, the ribbon's tail lies to the left of the head's heading.
    EXPECT_GT(rig.vertex(0).x - rig.vertex(2 * (rig.wake->pointCount() - 1)).x, 1.0f);
}

TEST(Wake, ColoursFadeAlongTheRibbonAndFeedingAllocatesNothing) {
    WakeRig rig(16);
    // Opaque at the head, clear 4 m behind it (_maxColorDistance).
    Testing::SetField(*rig.wake, "_colorGradient",
                      Engine::Gradient({{Engine::Color(1, 1, 1, 1), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}}));
    for (int frame = 0; frame < 60; ++frame) {
        rig.Feed(1.0f / 60.0f, 1.0f + 0.05f * static_cast<float>(frame));
    }
    const auto& colors = rig.wake->mesh().colors();
    EXPECT_FLOAT_EQ(colors[0].a, 1.0f);
    for (int i = 1; i < rig.wake->pointCount(); ++i) {
        const float behind = rig.wake->point(0).leftUV - rig.wake->point(i).leftUV;
        EXPECT_NEAR(colors[static_cast<size_t>(2 * i)].a, 1.0f - behind / 4.0f, 1e-5f) << "point " << i;
    }

    Testing::AllocationCounter counter;
    for (int frame = 60; frame < 240; ++frame) {
        rig.Feed(1.0f / 60.0f, 1.0f + 0.05f * static_cast<float>(frame));
    }
    EXPECT_EQ(counter.count(), 0u);
}

// The game's own foam, fed as the tube rides: clear at the head, as strong as it gets a little
// behind it, melting away to nothing at the tail (the tail fade takes over from the gradient as
// the oldest points expire), with no step from one cross-section to the next; the two edges
// carry u = -1 and +1 for the foam program to fade across.
TEST(Wake, TheGamesFoamFadesInAtTheHeadAndOutAtTheTailWithoutAStep) {
    const std::string previous = Engine::Resources::contentRoot();
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    std::string error;
    Engine::SceneObject* foamTemplate = Engine::Resources::LoadTemplate("templates/Wake", &error);
    Engine::Resources::SetContentRoot(previous);
    ASSERT_NE(foamTemplate, nullptr) << error;
    Chain chain{Vector3(0.0f), Engine::Quat::Identity(), 0.0f};
    Game::Wake* wake = Engine::Clone(foamTemplate)->GetComponent<Game::Wake>();
    ASSERT_NE(wake, nullptr);
    wake->sceneObject()->SetActive(true);

    for (int frame = 0; frame < 150; ++frame) {
        Engine::Application::current()->Step(1.0f / 60.0f);
        const float along = 1.0f + 8.0f * static_cast<float>(frame) / 60.0f;
        wake->UpdateWake(chain.straight, Vector3(-0.5f, 0.1f, along), Vector3(0.5f, 0.1f, along), Vector2(1.0f, 0.0f));
    }
    const int points = wake->pointCount();
    ASSERT_GE(points, 8);
    const auto& colors = wake->mesh().colors();
    const auto& uvs = wake->mesh().uv();
    float strongest = 0.0f;
    for (int i = 0; i < points; ++i) {
        for (int edge = 0; edge < 2; ++edge) {
            const auto v = static_cast<size_t>(2 * i + edge);
            strongest = std::max(strongest, colors[v].a);
            EXPECT_EQ(uvs[v].x, edge == 0 ? -1.0f : 1.0f) << "point " << i;
            if (i > 0) {
                EXPECT_LE(std::abs(colors[v].a - colors[v - 2].a), 0.35f) << "a step at point " << i;
            }
        }
    }
    EXPECT_EQ(colors[0].a, 0.0f) << "the head";
    EXPECT_GE(strongest, 0.6f);
    const auto tail = static_cast<size_t>(2 * (points - 1));
    EXPECT_LE(colors[tail].a, 0.08f) << "the tail, " << points << " points";
    EXPECT_LE(colors[tail + 1].a, 0.08f);
}

} // namespace
