#include "game/body/TubeBodyFixture.h"

#include "engine/math/Matrix.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Engine::Vector3;
using Testing::TubeBodyScene;

// The top and the bottom of the deformed mesh in the body's space.
struct Extent {
    float top = -std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::max();
};
Extent MeshExtent(const Game::TubeDisplacement& displacement) {
    Extent extent;
    for (const Vector3& v : displacement.vertices()) {
        extent.top = std::max(extent.top, v.y);
        extent.bottom = std::min(extent.bottom, v.y);
    }
    return extent;
}

// The float reads what the water computed for the points it registered a frame earlier: flattening
// the sea between two frames changes nothing in the next frame and everything in the one after.
TEST(TubeBody, TheFloatRidesOnThePreviousFramesWaveSamples) {
    float velocities[2][3] = {};
    for (int run = 0; run < 2; ++run) {
        TubeBodyScene scene;
        scene.Start();
        scene.Step(60);
        ASSERT_TRUE(scene.buoyancy->grounded());
        if (run == 1) {
            Engine::WaterSurface::SetWaves(Engine::WaveField());
        }
        for (float& velocity : velocities[run]) {
            scene.Step();
            velocity = scene.buoyancy->verticalVelocity();
        }
    }
    EXPECT_EQ(velocities[0][0], velocities[1][0]) << "the frame after still reads the old samples";
    EXPECT_NE(velocities[0][1], velocities[1][1]) << "the samples of the flat sea arrive a frame later";
}

TEST(TubeBody, AHitJoltsAndTiltsTheBodyTowardsItsSideAndWallsSpinItByTheirLever) {
    {
        TubeBodyScene scene;
        scene.Start();
        scene.Step(30);
        const float before = scene.buoyancy->verticalVelocity();
        const float tiltBefore = (scene.buoyancy->rotation() * Vector3(1.0f, 0.0f, 0.0f)).y;
        const float rateBefore = scene.buoyancy->angularVelocity().z;
        // From the right, pushing down: the right side dips at once and keeps turning that way.
        const Vector3 right = scene.body->position() + Vector3(0.5f, 0.0f, 0.0f);
        scene.tube->Damage(right, Vector3(0.0f, -1.0f, 0.0f), -1.0f, 30.0f);
        EXPECT_FLOAT_EQ(scene.buoyancy->verticalVelocity(), before - 1.0f);
        EXPECT_LT((scene.buoyancy->rotation() * Vector3(1.0f, 0.0f, 0.0f)).y - tiltBefore, -0.3f);
        EXPECT_NEAR(scene.buoyancy->angularVelocity().z - rateBefore, -30.0f, 0.5f);
        EXPECT_FLOAT_EQ(scene.buoyancy->angularVelocity().y, 0.0f) << "a hit never spins";
    }
    // A wall contact on one side spins the tube as if it rolled along that wall.
    for (float side : {1.0f, -1.0f}) {
        TubeBodyScene scene;
        scene.Start();
        scene.Step(30);
        const Game::TrackInfo& at = scene.tube->trackInfo();
        const Vector3 wall = at.position + at.rotation * Vector3(side * 0.6f, 0.0f, 0.0f);
        scene.tube->AddContact({at.rotation * Vector3(-side, 0.0f, 0.0f), wall, 0.0f});
        scene.Step();
        EXPECT_GT(scene.buoyancy->angularVelocity().y * side, 100.0f) << "side " << side;
    }
}

// The body hangs straight down the track's up axis from the tube, at its float height: all of
// it at full pressure, three quarters of it once the tube has lost its air.
TEST(TubeBody, TheBodySitsOnTheTracksUpAxisAtItsFloatHeight) {
    TubeBodyScene scene;
    scene.Start();
    scene.Step(30);
    const auto offsetInTrackFrame = [&] {
        return Engine::Quat::Inverse(scene.tube->trackInfo().rotation) * scene.body->localPosition();
    };
    Vector3 offset = offsetInTrackFrame();
    EXPECT_NEAR(offset.x, 0.0f, 1e-5f);
    EXPECT_NEAR(offset.z, 0.0f, 1e-5f);
    EXPECT_NEAR(offset.y, scene.buoyancy->verticalPosition() - scene.tube->radius(), 1e-5f);

    for (int i = 0; i < 5; ++i) {
        scene.tube->Damage(scene.body->position() + Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 0.0f, 0.0f);
    }
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->dead(); }, 900));
    scene.Step();
    ASSERT_TRUE(scene.tube->onTrack());
    offset = offsetInTrackFrame();
    EXPECT_NEAR(offset.x, 0.0f, 1e-5f);
    EXPECT_NEAR(offset.z, 0.0f, 1e-5f);
    EXPECT_NEAR(offset.y, 0.75f * scene.buoyancy->verticalPosition() - scene.tube->radius(), 1e-5f);
}

// Tuning at zero leaves the float finite and sound: a float that sinks no depth into the water
// rides on it, and a contact with no lever (a sphere around the tube's own track point, with no
// smallest lever to fall back on) does not spin the tube.
TEST(TubeBody, ZeroTuningLeavesTheFloatFiniteAndSound) {
    const auto finite = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    const auto expectFinite = [&](const TubeBodyScene& scene, const char* what) {
        EXPECT_TRUE(std::isfinite(scene.buoyancy->verticalPosition())) << what;
        EXPECT_TRUE(std::isfinite(scene.buoyancy->verticalVelocity())) << what;
        EXPECT_TRUE(finite(scene.buoyancy->angularVelocity())) << what;
        EXPECT_TRUE(finite(scene.body->localPosition())) << what;
        EXPECT_TRUE(finite(scene.body->forward())) << what;
    };
    {
        TubeBodyScene::BodyOptions options;
        options.restingHeight = 0.0f;
        TubeBodyScene scene(options);
        scene.Start();
        scene.Step(120);
        expectFinite(scene, "no resting depth");
        // Centre 0.2 m (_heightOffset) above the sample plane, which rides the waves (under 0.13 m).
        EXPECT_NEAR(scene.buoyancy->verticalPosition(), 0.2f, 0.15f) << "it rides on the water";
    }
    float spins[2] = {};
    for (int touched = 0; touched < 2; ++touched) {
        TubeBodyScene scene;
        ASSERT_TRUE(Testing::SetField(*scene.buoyancy, "_minimumObstacleSpinRadius", 0.0f));
        scene.Start();
        scene.Step(30);
        scene.tube->input += 0.5f; // a sideways speed that spins the tube a little
        for (int frame = 0; frame < 10; ++frame) {
            if (touched == 1) {
                scene.tube->AddContact({Vector3(0.0f, 1.0f, 0.0f), scene.tube->trackInfo().position, 0.5f});
            }
            scene.Step();
        }
        expectFinite(scene, touched == 1 ? "contact without a lever" : "no contact");
        spins[touched] = scene.buoyancy->angularVelocity().y;
    }
    EXPECT_EQ(spins[1], spins[0]) << "a contact without a lever sets no spin";
}

TEST(TubeBody, TheMeshSagsAsThePressureFallsAndARestedFullTubeIsItsRestShape) {
    TubeBodyScene scene;
    scene.Start();
    scene.Step(30);
    EXPECT_EQ(scene.displacement->vertices(), scene.displacement->originalVertices())
        << "full, untouched and not swelling: the rest shape exactly";
    const Extent full = MeshExtent(*scene.displacement);

    for (int i = 0; i < 5; ++i) {
        scene.tube->Damage(scene.body->position() + Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 0.0f, 0.0f);
    }
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->normalizedPressure() <= 0.5f; }, 600));
    const Extent half = MeshExtent(*scene.displacement);

    // A full heal at half pressure: the swell, then the rest shape once it has passed.
    scene.tube->Heal(-1, -1.0f);
    scene.Step();
    const float swelling =
        Engine::Vec::Distance(scene.displacement->vertices()[0], scene.displacement->originalVertices()[0]);
    scene.Step(40);
    EXPECT_EQ(scene.displacement->vertices(), scene.displacement->originalVertices());
    EXPECT_GT(swelling, 0.05f) << "the heal swells the tube first";

    for (int i = 0; i < 5; ++i) {
        scene.tube->Damage(scene.body->position() + Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 0.0f, 0.0f);
    }
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->dead(); }, 900));
    scene.Step(10);
    ASSERT_TRUE(scene.tube->onTrack()) << "the dead tube should still be sliding on the water";
    const Extent empty = MeshExtent(*scene.displacement);
    EXPECT_LT(half.top, full.top - 0.05f) << "half full, the tube sags";
    EXPECT_LT(empty.top, half.top - 0.05f);
    EXPECT_LT(empty.bottom, half.bottom - 0.1f) << "a dead tube sinks";
    EXPECT_FLOAT_EQ(scene.displacement->deflationDepth(), -0.3f) << "a dead tube sinks to its dead depth";
}

TEST(TubeBody, ContactsNeverLeaveVerticesInsideWhatTheTubeTouches) {
    struct Case {
        const char* name;
        Vector3 normal;   // in the body's space
        Vector3 position; // in the body's space
        float radius;
    };
    const Case cases[] = {
        {"obstacle on the right", {-1, 0, 0}, {0.65f, 0.0f, 0.05f}, 0.3f},
        {"obstacle ahead", {0, 0, -1}, {0.0f, 0.05f, 0.75f}, 0.4f},
        {"wall on the left", {1, 0, 0}, {-0.4f, 0.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        TubeBodyScene scene;
        scene.Start();
        scene.Step(30);
        // Placed against the body as it stands before the step; the step's own float motion is
        // small enough for the contact to keep overlapping.
        Game::PlayerCharacterTubeContact contact{scene.body->TransformDirection(c.normal),
                                                 scene.body->TransformPoint(c.position), c.radius};
        scene.tube->AddContact(contact);
        scene.Step();
        // The contact in the body's space, as the mesh sees it.
        const Vector3 centre = scene.body->InverseTransformPoint(contact.position);
        const Vector3 normal = scene.body->InverseTransformDirection(contact.normal);
        const auto& vertices = scene.displacement->vertices();
        int clamped = 0;
        for (size_t i = 0; i < vertices.size(); ++i) {
            if (c.radius > 0.0f) {
                const float distance = Engine::Vec::Distance(vertices[i], centre);
                ASSERT_GE(distance, c.radius - 2e-4f) << c.name << " vertex " << i;
                if (distance < c.radius + 1e-4f) {
                    ++clamped;
                    const Vector3 inward = Engine::Vec::Normalize(centre - vertices[i]);
                    EXPECT_GT(Engine::Vec::Dot(scene.displacement->normals()[i], inward), 0.999f) << c.name;
                }
            } else {
                ASSERT_GE(Engine::Vec::Dot(vertices[i] - centre, normal), -2e-4f) << c.name << " vertex " << i;
            }
        }
        if (c.radius > 0.0f) {
            EXPECT_GT(clamped, 0) << c.name << ": the obstacle should dent the tube";
            float farthest = 0.0f;
            for (const Vector3& v : vertices) {
                farthest = std::max(farthest, Engine::Vec::Distance(v, centre));
            }
            EXPECT_GT(farthest, c.radius + 0.3f) << c.name << ": the far side of the tube is not pulled in";
        }
    }
}

// The clamp on its own, in the mesh's space: a vertex inside a sphere goes onto its surface
// straight out from the centre, one exactly at the centre goes out the way the contact faces
// (towards the tube), and one outside stays as it is, normal and all.
TEST(TubeBody, TheClampPutsEveryVertexInsideASphereOnItsSurfaceAndLeavesTheRest) {
    const Game::PlayerCharacterTubeContact contact{Vector3(0.0f, 0.0f, -1.0f), Vector3(1.0f, 2.0f, 3.0f), 0.5f};
    std::vector<Vector3> vertices = {contact.position, contact.position + Vector3(0.1f, 0.0f, 0.0f),
                                     contact.position + Vector3(0.0f, 0.6f, 0.0f)};
    const Vector3 unchanged(0.0f, 1.0f, 0.0f);
    std::vector<Vector3> normals(vertices.size(), unchanged);
    Game::TubeDisplacement::ClampVerticesForContact(contact, vertices, normals);

    const Vector3 expectedPlaces[] = {Vector3(1.0f, 2.0f, 2.5f), Vector3(1.5f, 2.0f, 3.0f), Vector3(1.0f, 2.6f, 3.0f)};
    const Vector3 expectedNormals[] = {Vector3(0.0f, 0.0f, 1.0f), Vector3(-1.0f, 0.0f, 0.0f), unchanged};
    for (size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_LT(Engine::Vec::Distance(vertices[i], expectedPlaces[i]), 1e-6f) << "vertex " << i;
        EXPECT_LT(Engine::Vec::Distance(normals[i], expectedNormals[i]), 1e-6f) << "vertex " << i;
    }
}

TEST(TubeBody, HolesSitOnTheUpperHalfNearTheHitFollowTheirVertexAndTheNewestArePatchedFirst) {
    TubeBodyScene scene;
    scene.Start();
    scene.Step(30);
    const Vector3 above = scene.body->TransformPoint(Vector3(0.35f, 1.0f, 0.0f));
    scene.tube->Damage(above, Vector3(0.0f, -1.0f, 0.0f), 0.0f, 0.0f);
    const Vector3 side = scene.body->TransformPoint(Vector3(-1.0f, 0.1f, 0.2f));
    scene.tube->Damage(side, Vector3(1.0f, 0.0f, 0.0f), 0.0f, 0.0f);
    ASSERT_EQ(scene.holes->holes().size(), 2u);

    const auto& rest = scene.displacement->originalNormals();
    const auto& holes = scene.holes->holes();
    const int top = holes[0].vertexIndex;
    EXPECT_GT(rest[static_cast<size_t>(top)].y, 0.9f) << "a hit from straight above takes a vertex facing up";
    EXPECT_GE(rest[static_cast<size_t>(holes[1].vertexIndex)].y, 0.0f);
    EXPECT_LT(rest[static_cast<size_t>(holes[1].vertexIndex)].x, 0.0f) << "a hit from the left takes the left side";

    scene.Step(20);
    for (const auto& hole : holes) {
        const Vector3 expected = scene.body->TransformPoint(scene.displacement->vertices()[static_cast<size_t>(hole.vertexIndex)]);
        EXPECT_LT(Engine::Vec::Distance(hole.tubeHoleParticle->transform()->position(), expected), 1e-4f);
        EXPECT_TRUE(hole.tubeHoleParticle->sceneObject()->activeSelf());
    }
    Game::TubeHoleParticle* first = holes[0].tubeHoleParticle;
    Game::TubeHoleParticle* second = holes[1].tubeHoleParticle;
    scene.tube->Heal(1, 0.0f);
    scene.Step();
    ASSERT_EQ(scene.holes->holes().size(), 1u);
    EXPECT_EQ(scene.holes->holes()[0].tubeHoleParticle, first);
    EXPECT_FALSE(second->sceneObject()->activeSelf()) << "the newest spray went back to its pool";
    scene.tube->Heal(-1, 0.0f);
    scene.Step();
    EXPECT_TRUE(scene.holes->holes().empty());
}

TEST(TubeBody, TheOutlineIsTheDeformedMeshEveryFrameAndTheBodyAllocatesNothingOnceWarm) {
    TubeBodyScene scene;
    scene.Start();
    scene.tube->Damage(scene.body->position() + Vector3(0.3f, 1.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), -0.5f, 20.0f);
    scene.Step(60);
    Testing::AllocationCounter counter;
    for (int frame = 0; frame < 120; ++frame) {
        scene.Step();
        ASSERT_EQ(scene.outline->mesh()->vertices(), scene.displacement->vertices()) << "frame " << frame;
        ASSERT_EQ(scene.outline->mesh()->normals(), scene.displacement->normals()) << "frame " << frame;
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(scene.outline->mesh()->triangles(), scene.displacement->mesh()->triangles());
}

} // namespace
