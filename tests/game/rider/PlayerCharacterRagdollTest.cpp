#include "game/rider/RiderFixture.h"

#include "engine/core/Script.h"
#include "engine/math/Scalar.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/ProceduralMesh.h"
#include "game/UpdateOrders.h"
#include "game/rider/PlayerCharacterRagdollLookAt.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Testing::RiderScene;
namespace Quat = Engine::Quat;
namespace Vec = Engine::Vec;

constexpr float frame = 1.0f / 60.0f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what,
                int index) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " " << index;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " " << index;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " " << index;
}

void ExpectTargetsAt(const RiderScene& scene, const std::vector<Vector3>& places,
                     const Engine::Transform& frame, const char* what) {
    ASSERT_EQ(places.size(), scene.rider->targets().size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        ExpectNear(scene.TargetPlace(i, frame), places[i], 1e-4f, what, static_cast<int>(i));
    }
}

// Moves the body as buoyancy would (order 0, before the rider), bobbing it on a wave.
class Bobber : public Engine::Script {
public:
    Engine::Transform* body = nullptr;
    void Bob() {
        // 15 cm up and down, one and a half times a second.
        const float t = Engine::Time::time();
        body->SetLocalPosition(Vector3(0.0f, 0.15f * std::sin(6.2831855f * 1.5f * t), 0.0f));
    }
};

Bobber* AddBobber(RiderScene& scene) {
    auto* bobber = scene.body->AddComponent<Bobber>();
    bobber->body = scene.body->transform();
    scene.tube->AddUpdateListener<&Bobber::Bob>(bobber, Game::TubeListenerOrders::buoyancy);
    return bobber;
}

TEST(PlayerCharacterRagdoll, TheRiderTemplateSitsUpFacingForwardInAFewHundredTriangles) {
    RiderScene scene;
    // The rider's +z is the body's up and it faces its -x, the body's forward.
    const Engine::Transform& rider = *scene.riderTransform();
    ExpectNear(rider.TransformDirection({0, 0, 1}), {0, 1, 0}, 1e-5f, "up", 0);
    ExpectNear(rider.TransformDirection({-1, 0, 0}), {0, 0, 1}, 1e-5f, "forward", 0);
    // The eyes look ahead, upright.
    const Engine::Transform* eyes = rider.Find("Hips/Spine/Chest/Neck/Head/Eyes");
    ASSERT_NE(eyes, nullptr);
    EXPECT_GT(Vec::Dot(eyes->forward(), {0, 0, 1}), 0.99f);
    EXPECT_GT(Vec::Dot(eyes->up(), {0, 1, 0}), 0.99f);

    // Every body part carries its own mesh in the rider's colours, and the head a face and hair.
    std::vector<Game::ProceduralMesh*> meshes;
    scene.rider->GetComponentsInChildren(meshes);
    EXPECT_EQ(meshes.size(), 21u);
    const Engine::Transform* head = rider.Find("Hips/Spine/Chest/Neck/Head");
    ASSERT_NE(head, nullptr);
    for (const char* feature : {"EyeL", "EyeR", "Mouth"}) {
        const Engine::Transform* part = head->Find(feature);
        ASSERT_NE(part, nullptr) << feature;
        // On the front of the head, where the eyes look from.
        EXPECT_GT(Vec::Dot(part->position() - head->TransformPoint({0.0f, 0.1f, 0.0f}), eyes->forward()), 0.07f) << feature;
    }
    std::size_t triangles = 0;
    const int colorId = Engine::Shader::PropertyId("_Color");
    for (const Game::ProceduralMesh* mesh : meshes) {
        triangles += mesh->mesh().triangles().size() / 3;
        const auto* renderer = mesh->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
        EXPECT_TRUE(renderer->sharedMaterials()[0]->HasProperty(colorId)) << mesh->sceneObject()->name;
    }
    EXPECT_GT(triangles, 200u);
    EXPECT_LT(triangles, 800u);

    // Ten joints carry constraints, each aiming at its own target.
    EXPECT_EQ(scene.rider->lookAtConstraints().size(), 10u);
    EXPECT_EQ(scene.rider->targets().size(), 10u);
}

TEST(PlayerCharacterRagdoll, TheDeflatedPoseSlumpsTheRiderAndInTheAirItStaysSeatedWithItsArmsFlungUp) {
    RiderScene scene;
    const auto index = [&](const char* name) {
        const auto& targets = scene.rider->targets();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets[i]->sceneObject()->name == name) {
                return i;
            }
        }
        throw std::logic_error(std::string("no target ") + name);
    };
    // Rider space: -x is forward, +z up.
    const std::vector<Vector3> inflated = Testing::PosePlaces("inflated", "rider");
    const std::vector<Vector3> deflated = Testing::PosePlaces("deflated", "rider");
    const std::size_t neck = index("ChestTarget");
    const std::size_t knee = index("ThighLTarget");
    const std::size_t hand = index("LowerArmLTarget");
    EXPECT_LT(deflated[neck].x, inflated[neck].x - 0.03f);
    EXPECT_LT(deflated[knee].z, inflated[knee].z - 0.02f);
    EXPECT_LT(deflated[hand].z, inflated[hand].z);

    const std::vector<Vector3> seatedAroundRoot = Testing::PosePlaces("inflated", "root");
    const std::vector<Vector3> airborn = Testing::PosePlaces("airborn", "root");
    const Engine::Transform& root = *scene.rider->root();
    const Engine::Transform& rider = *scene.riderTransform();
    const auto height = [&](const Vector3& aroundRoot) {
        return rider.InverseTransformPoint(root.TransformPoint(aroundRoot)).z;
    };
    EXPECT_GT(height(airborn[hand]), height(seatedAroundRoot[hand]) + 0.1f);
    // Back and legs stay as when riding: a jump is no reason to lie back limp.
    for (const std::size_t seated : {neck, knee, index("ShinLTarget"), index("SpineTarget")}) {
        EXPECT_LT(Vec::Distance(airborn[seated], seatedAroundRoot[seated]), 0.01f) << seated;
    }
}

TEST(PlayerCharacterRagdoll, TheTargetsBlendFromTheDeflatedToTheInflatedPoseByPressure) {
    const std::vector<Vector3> inflated = Testing::PosePlaces("inflated", "rider");
    const std::vector<Vector3> deflated = Testing::PosePlaces("deflated", "rider");
    RiderScene scene;
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    const Engine::Transform& rider = *scene.riderTransform();
    scene.Step(5);
    ASSERT_EQ(tube.normalizedPressure(), 1.0f);
    ExpectTargetsAt(scene, inflated, rider, "full");

    for (int i = 0; i < 6; ++i) {
        tube.Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
    }
    ASSERT_TRUE(scene.StepUntil([&] { return tube.normalizedPressure() < 0.5f; }, 300));
    tube.Heal(-1, 0.5f - tube.normalizedPressure());
    scene.Step();
    ASSERT_NEAR(tube.normalizedPressure(), 0.5f, 1e-6f);
    std::vector<Vector3> halfway;
    for (std::size_t i = 0; i < inflated.size(); ++i) {
        halfway.push_back((inflated[i] + deflated[i]) * 0.5f);
    }
    ExpectTargetsAt(scene, halfway, rider, "half");
    // The deflated places differ from the inflated ones, or the blend would show nothing.
    EXPECT_GT(Vec::Distance(inflated[0], deflated[0]), 0.02f);

    for (int i = 0; i < 6; ++i) {
        tube.Damage(scene.position(), {0, 1, 0}, 0.0f, 0.0f);
    }
    ASSERT_TRUE(scene.StepUntil([&] { return tube.dead(); }, 300));
    ASSERT_TRUE(tube.onTrack());
    scene.Step();
    ExpectTargetsAt(scene, deflated, rider, "empty");
    // An empty tube's floor has sunk by the whole sink distance.
    EXPECT_LT(scene.rider->RootFloor(), scene.rider->root()->localPosition().z + 1e-6f);
}

TEST(PlayerCharacterRagdoll, InTheAirTheTargetsTakeTheAirbornePoseAroundTheRootAndComeBackOnLanding) {
    const std::vector<Vector3> airborn = Testing::PosePlaces("airborn", "root");
    const std::vector<Vector3> inflated = Testing::PosePlaces("inflated", "rider");
    RiderScene scene;
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    ASSERT_TRUE(scene.StepUntil([&] { return !tube.onTrack(); }, 900));
    // The targets follow the root as the step finds it, before the step moves the root on.
    const Engine::Transform& root = *scene.rider->root();
    const Engine::Transform& riderFrame = *scene.riderTransform();
    int flying = 0;
    while (!tube.onTrack() && flying < 200) {
        const Vector3 rootPlace = root.localPosition();
        const Quaternion rootTurn = root.localRotation();
        scene.Step();
        if (tube.onTrack()) {
            break;
        }
        for (std::size_t i = 0; i < airborn.size(); ++i) {
            ExpectNear(scene.TargetPlace(i, riderFrame), rootPlace + rootTurn * airborn[i], 1e-4f, "flying",
                       static_cast<int>(i));
        }
        ++flying;
    }
    EXPECT_GT(flying, 20);
    ASSERT_TRUE(tube.onTrack());
    ExpectTargetsAt(scene, inflated, *scene.riderTransform(), "landed");
}

TEST(PlayerCharacterRagdoll, TheRootStaysBetweenItsFloorAndCeilingWhileTheTubeBobs) {
    RiderScene scene;
    scene.Start();
    AddBobber(scene);
    const Game::PlayerCharacterRagdoll& rider = *scene.rider;
    float highest = -1.0f;
    int onTheFloor = 0;
    int lifted = 0;
    for (int i = 0; i < 240; ++i) {
        scene.Step();
        const float z = rider.root()->localPosition().z;
        const float floor = rider.RootFloor();
        EXPECT_GE(z, floor - 1e-5f) << i;
        EXPECT_LE(z, floor + rider.maxRootDistance() + 1e-5f) << i;
        if (z <= floor + 1e-5f) {
            ++onTheFloor;
            EXPECT_GE(rider.rootVelocity(), 0.0f) << i;
        } else {
            ++lifted;
        }
        highest = std::max(highest, z - floor);
    }
    // The bobbing drops the tube from under the rider and catches it again.
    EXPECT_GT(onTheFloor, 20);
    EXPECT_GT(lifted, 20);
    EXPECT_GT(highest, rider.maxRootDistance() * 0.5f);
}

TEST(PlayerCharacterRagdoll, TheHeadTurnsTowardsTheTrackAheadOnACurve) {
    RiderScene scene;
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    const Engine::Transform* eyes = scene.riderTransform()->Find("Hips/Spine/Chest/Neck/Head/Eyes");
    ASSERT_NE(eyes, nullptr);
    // Degrees the eyes look to the right of the rider's forward, seen from above.
    const auto yaw = [&] {
        const Vector3 f = eyes->forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    };
    ASSERT_TRUE(scene.StepUntil([&] { return scene.along() > 8.0f; }, 600));
    EXPECT_LT(std::abs(yaw()), 2.0f);
    // The S-bend of A2 turns right, then back; the gaze reaches it before the tube does.
    float mostRight = 0.0f;
    while (tube.trackResult().track != scene.pieces[1] || scene.along() < 2.0f) {
        scene.Step();
        mostRight = std::max(mostRight, yaw());
    }
    EXPECT_GT(mostRight, 8.0f);
    // And never faster than the neck may turn.
    Quaternion previous = eyes->rotation();
    for (int i = 0; i < 120; ++i) {
        scene.Step();
        EXPECT_LE(Quat::Angle(previous, eyes->rotation()), 720.0f * frame + 0.5f) << i;
        previous = eyes->rotation();
    }
}

// The look-at joints start from the pose they stand in: in the rider's first steps (the tube
// still dropping onto the track) none turns faster than the fastest joint may (1500 degrees a
// second), so nothing twitches at the start of a run.
TEST(PlayerCharacterRagdoll, TheLookAtJointsStartFromThePoseTheyStandIn) {
    RiderScene scene;
    const auto& joints = scene.rider->lookAtConstraints();
    ASSERT_FALSE(joints.empty());
    std::vector<Quaternion> previous;
    for (const Game::PlayerCharacterRagdollLookAt* joint : joints) {
        previous.push_back(joint->transform()->rotation());
    }
    for (int step = 0; step < 10; ++step) {
        scene.Step();
        for (std::size_t i = 0; i < joints.size(); ++i) {
            const Quaternion now = joints[i]->transform()->rotation();
            EXPECT_LE(Quat::Angle(previous[i], now), 1500.0f * frame + 0.5f)
                << joints[i]->sceneObject()->name << " at step " << step;
            previous[i] = now;
        }
    }
}

// The gaze never drops below the rider's seat: asked to look far under the track ahead, the eyes
// look at the seat's height there, wherever under it the point lies.
TEST(PlayerCharacterRagdoll, TheGazeNeverDropsBelowTheSeat) {
    Vector3 looks[2];
    const float offsets[] = {-20.0f, -200.0f};
    for (int i = 0; i < 2; ++i) {
        RiderScene scene;
        ASSERT_TRUE(Testing::Tuning(*scene.rider).Set("_lookVerticalOffset", offsets[i]));
        const Engine::Transform* eyes = scene.riderTransform()->Find("Hips/Spine/Chest/Neck/Head/Eyes");
        ASSERT_NE(eyes, nullptr);
        scene.Start();
        ASSERT_TRUE(scene.StepUntil([&] { return scene.along() > 10.0f; }, 600));
        looks[i] = eyes->forward();
    }
    EXPECT_GT(Vec::Dot(looks[0], looks[1]), std::cos(0.5f / 57.29578f)) << "both looks stop at the seat's height";
    EXPECT_GT(looks[0].y, -0.5f) << "not steeply down";
}

// Baking a pose writes every joint of the skeleton, root first, at its rest rotation turned by
// what the pose authors for it about the joint's own axes: turning a joint's rest turns its baked
// rotation with it and leaves every other joint's as it was.
TEST(PlayerCharacterRagdollPose, BakingTurnsEachJointFromItsRestByTheAuthoredRotation) {
    Engine::Application app;
    Engine::SceneObject* copy = Engine::Clone(Testing::RiderTemplate(), nullptr, false);
    auto* rider = copy->GetComponent<Game::PlayerCharacterRagdoll>();
    Game::PlayerCharacterRagdollPose* pose = rider->deflatedPose();
    std::vector<Engine::Transform*> skeleton;
    Game::PlayerCharacterRagdoll::CollectHierarchy(*rider->root(), skeleton);
    pose->CaptureJointPoses();
    const std::vector<Game::JointPose> before = pose->jointPoses();
    ASSERT_EQ(before.size(), skeleton.size());
    std::size_t turned = skeleton.size();
    for (std::size_t i = 0; i < skeleton.size(); ++i) {
        EXPECT_EQ(before[i].transform, skeleton[i]) << i;
        if (turned == skeleton.size() && Quat::Angle(before[i].rotation, skeleton[i]->localRotation()) > 1.0f) {
            turned = i;
        }
    }
    ASSERT_LT(turned, skeleton.size()) << "the deflated pose turns no joint";

    Engine::Transform* joint = skeleton[turned];
    const Quaternion authored = Quat::Inverse(joint->localRotation()) * before[turned].rotation;
    const Quaternion rest = Quat::Euler(0.0f, 90.0f, 30.0f) * joint->localRotation();
    joint->SetLocalRotation(rest);
    pose->CaptureJointPoses();
    const std::vector<Game::JointPose>& after = pose->jointPoses();
    ASSERT_EQ(after.size(), skeleton.size());
    for (std::size_t i = 0; i < skeleton.size(); ++i) {
        const Quaternion expected = i == turned ? rest * authored : before[i].rotation;
        EXPECT_LT(Quat::Angle(after[i].rotation, expected), 0.05f) << skeleton[i]->sceneObject()->name;
    }
    Engine::Object::DestroyImmediate(copy);
}

TEST(PlayerCharacterRagdoll, SteadyFramesAllocateNothing) {
    RiderScene scene;
    AddBobber(scene);
    scene.Start();
    Game::PlayerCharacterTube& tube = *scene.tube;
    tube.input += 1.0f;
    scene.Step(60);

    Testing::AllocationCounter counter;
    tube.input -= 2.0f;
    ASSERT_TRUE(scene.StepUntil([&] { return !tube.onTrack(); }, 900));
    ASSERT_TRUE(scene.StepUntil([&] { return tube.onTrack(); }, 200));
    scene.Step(30);
    EXPECT_EQ(counter.count(), 0u);
}

} // namespace
