/*
 * Checks transform arithmetic and the object hierarchy against poses worked out by hand. The
 * fixture builds a parent that is moved, turned and doubled in size, with a child one unit along
 * its x axis, and most expected values follow from that pair. Later tests change parents, search
 * the tree, turn the child, replace its transform by a derived type and clone the result. World
 * poses are compared within a small tolerance, while identities and order are compared exactly.
 */
#include "Recorder.h"

#include "engine/content/FieldVisitor.h"
#include "engine/content/Clone.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <set>

namespace {

using Engine::Vector3;
using Testing::Recorder;

// Turning and scaling in single precision leaves rounding errors, so each component may be off by
// 0.00001.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

Engine::Quaternion Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vector3(0.0f, 1.0f, 0.0f));
}

// Members are initialised in the order they are declared: the application must exist before the
// objects, and the parent before the child that is attached to it. The raw pointers are not
// deleted here.
struct TransformTest : testing::Test {
    Engine::Application app;
    Engine::SceneObject* parent = Engine::SceneObject::Create("Parent");
    Engine::SceneObject* child = Engine::SceneObject::Create("Child", parent->transform());
    Engine::Transform* p = parent->transform();
    Engine::Transform* c = child->transform();

    // The child's world position comes out as (1, 2, 1): its local (1, 0, 0) is doubled to (2, 0,
    // 0), turned to (0, 0, -2) and added to (1, 2, 3).
    void SetUp() override {
        p->SetLocalPosition({1.0f, 2.0f, 3.0f});
        p->SetLocalRotation(Yaw(90.0f));
        p->SetLocalScale({2.0f, 2.0f, 2.0f});
        c->SetLocalPosition({1.0f, 0.0f, 0.0f});
    }
};

TEST_F(TransformTest, WorldPoseFollowsTheParentChain) {
    // Yawing 90 degrees turns +z towards +x, so +x goes to -z.
    ExpectNear(c->position(), {1.0f, 2.0f, 1.0f});
    ExpectNear(c->forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(c->right(), {0.0f, 0.0f, -1.0f});
    ExpectNear(c->up(), {0.0f, 1.0f, 0.0f});
    ExpectNear(c->lossyScale(), {2.0f, 2.0f, 2.0f});

    // Cached world poses follow later changes of an ancestor.
    p->SetPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(c->position(), {0.0f, 0.0f, -2.0f});
    c->SetPosition({5.0f, 0.0f, 0.0f});
    // Setting a world position works back through the parent: (5, 0, 0) turned by -90 degrees is
    // (0, 0, 5), and halving it for the scale gives 2.5.
    ExpectNear(c->localPosition(), {0.0f, 0.0f, 2.5f});
    c->SetRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // The quaternion takes w first, so the child now has no world rotation. Its local rotation
    // must cancel the parent's yaw, which turns +z to -x.
    ExpectNear(c->localRotation() * Vector3(0.0f, 0.0f, 1.0f), {-1.0f, 0.0f, 0.0f});
}

TEST_F(TransformTest, PointsDirectionsAndVectorsConvertBothWays) {
    struct Case {
        Vector3 local;
        Vector3 point;
        Vector3 direction;
        Vector3 vector;
    };
    // A point takes scale, rotation and position, a vector scale and rotation, a direction
    // rotation alone. For local +z this gives (3, 2, 1), (2, 0, 0) and (1, 0, 0).
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 1.0f}, {3.0f, 2.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
        {{0.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 2.0f, 0.0f}},
    };
    for (const Case& item : cases) {
        ExpectNear(c->TransformPoint(item.local), item.point);
        ExpectNear(c->InverseTransformPoint(item.point), item.local);
        ExpectNear(c->TransformDirection(item.local), item.direction);
        ExpectNear(c->InverseTransformDirection(item.direction), item.local);
        ExpectNear(c->TransformVector(item.local), item.vector);
        ExpectNear(c->InverseTransformVector(item.vector), item.local);
    }
    // The product must be the identity. The first index is the column, the second the row.
    const Engine::Matrix4 product = c->localToWorldMatrix() * c->worldToLocalMatrix();
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(product[col][row], col == row ? 1.0f : 0.0f, 1e-5f);
        }
    }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldOrTheLocalPose) {
    Engine::SceneObject* other = Engine::SceneObject::Create("Other");
    other->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    const Vector3 world = c->position();
    // By default the world pose is kept, so the local position becomes (1, -8, 1) under the parent
    // at height 10. The new parent has no scale of its own, so the child's local scale has to take
    // over the factor 2.
    c->SetParent(other->transform());
    ExpectNear(c->position(), world);
    ExpectNear(c->lossyScale(), {2.0f, 2.0f, 2.0f});
    EXPECT_EQ(p->childCount(), 0);
    // With false the local values are kept instead and the object moves in the world: (1, -8, 1)
    // now counts from the first parent and lands at (3, -14, 1).
    c->SetParent(p, false);
    ExpectNear(c->localPosition(), world - Vector3(0.0f, 10.0f, 0.0f));
    c->SetParent(nullptr);
    ExpectNear(c->position(), p->TransformPoint(world - Vector3(0.0f, 10.0f, 0.0f)));
    EXPECT_EQ(Engine::SceneManager::activeScene().rootCount(), 3);

    // An object never becomes its own ancestor.
    c->SetParent(p);
    // The request would close a loop, so it is dropped and both links stay as they were.
    p->SetParent(c);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(c->parent(), p);
}

TEST_F(TransformTest, HierarchyLookUpsNamesPathsAndIds) {
    Engine::SceneObject* grandchild = Engine::SceneObject::Create("Grandchild", c);
    Engine::SceneObject* second = Engine::SceneObject::Create("Second", p);
    Recorder* top = parent->AddComponent<Recorder>();
    Recorder* deep = grandchild->AddComponent<Recorder>();
    Recorder* side = second->AddComponent<Recorder>();

    EXPECT_EQ(grandchild->path(), "Parent/Child/Grandchild");
    EXPECT_EQ(p->Find("Child/Grandchild"), grandchild->transform());
    // Each part of a path names a direct child, so a deeper object is not found by its bare name.
    EXPECT_EQ(p->Find("Grandchild"), nullptr);
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), second->transform());
    // Puts the children back in the order Child, Second, on which the list expected below depends.
    second->transform()->SetAsLastSibling();
    EXPECT_TRUE(grandchild->transform()->IsChildOf(p));
    EXPECT_FALSE(p->IsChildOf(c));
    EXPECT_EQ(grandchild->transform()->root(), p);

    // The search upwards starts at the object itself and moves on to its ancestors only when it
    // has no match.
    EXPECT_EQ(grandchild->GetComponentInParent<Recorder>(), deep);
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(child->GetComponentInChildren<Recorder>(), deep);
    std::vector<Recorder*> found;
    parent->GetComponentsInChildren(found);
    // Depth first: the parent, then everything under Child, then Second.
    EXPECT_EQ(found, (std::vector<Recorder*>{top, deep, side}));
    child->SetActive(false);
    parent->GetComponentsInChildren(found);
    // The grandchild drops out although only its parent was switched off. The vector still held
    // three entries, so a result of two shows that it is refilled and not appended to.
    EXPECT_EQ(found, (std::vector<Recorder*>{top, side}));
    parent->GetComponentsInChildren(found, true);
    EXPECT_EQ(found.size(), 3u);
    // The grandchild's own Recorder is now skipped as inactive and the search goes on to the
    // parent; passing true lets it count again.
    EXPECT_EQ(grandchild->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(grandchild->GetComponentInParent<Recorder>(true), deep);
    EXPECT_EQ(child->GetComponent<Engine::Transform>(), c);

    // The set drops duplicates, so seven entries mean that objects and components share no id.
    std::set<int> ids{parent->GetInstanceID(), child->GetInstanceID(), p->GetInstanceID(),
                      c->GetInstanceID(),      top->GetInstanceID(),   deep->GetInstanceID(),
                      side->GetInstanceID()};
    EXPECT_EQ(ids.size(), 7u);
}

} // namespace

namespace {

TEST_F(TransformTest, EulerAnglesRotationAndLookAt) {
    c->SetLocalRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // Without a local rotation the child still shows the parent's 90 degrees of yaw. The local
    // turn adds 90 to that, and the turn about the world axis takes the whole 180 away.
    ExpectNear(c->eulerAngles(), {0.0f, 90.0f, 0.0f});
    c->Rotate({0.0f, 90.0f, 0.0f});
    ExpectNear(c->eulerAngles(), {0.0f, 180.0f, 0.0f});
    c->Rotate({0.0f, 1.0f, 0.0f}, -180.0f, Engine::Space::World);
    ExpectNear(c->eulerAngles(), {0.0f, 0.0f, 0.0f});
    c->SetLocalEulerAngles({0.0f, 270.0f, 0.0f});
    // The angle reads back as 270, not as the equal turn of -90.
    ExpectNear(c->localEulerAngles(), {0.0f, 270.0f, 0.0f});

    c->LookAt(c->position() + Vector3(0.0f, 0.0f, -3.0f));
    ExpectNear(c->forward(), {0.0f, 0.0f, -1.0f});
    const Engine::Quaternion before = c->rotation();
    // Looking at its own position gives no direction to face, so the rotation must stay exactly as
    // it was.
    c->LookAt(c->position());
    EXPECT_EQ(c->rotation(), before);
}

// A transform with fields of its own, as a user-interface layout would have.
class Layout : public Engine::Transform {
public:
    Vector3 anchor{0.0f};
    void Fields(Engine::FieldVisitor& v) override { v("anchor", anchor); }
};

TEST_F(TransformTest, ASpecialTransformReplacesThePlainOneAndIsCloned) {
    Engine::SceneObject* grandchild = Engine::SceneObject::Create("Grandchild", c);
    // Adding the derived transform replaces the one the object had, so the test goes on with
    // layout and no longer uses c. Parent, place among siblings, children and pose must carry over
    // to it.
    Layout* layout = child->AddComponent<Layout>();
    layout->anchor = {0.5f, 0.5f, 0.0f};
    EXPECT_EQ(child->transform(), layout);
    EXPECT_EQ(child->GetComponent<Engine::Transform>(), layout);
    EXPECT_EQ(child->componentCount(), 1);
    EXPECT_EQ(layout->parent(), p);
    EXPECT_EQ(p->GetChild(0), layout);
    EXPECT_EQ(grandchild->transform()->parent(), layout);
    ExpectNear(layout->position(), {1.0f, 2.0f, 1.0f});

    Engine::SceneObject* copy = Engine::Clone(parent);
    // The cast succeeds only if the clone has the derived type and not a plain transform.
    auto* copied = dynamic_cast<Layout*>(copy->transform()->GetChild(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->anchor, layout->anchor);
    EXPECT_EQ(copied->childCount(), 1);
}

// A type of this test's own, so a search by type can match nothing but the one instance added
// below.
class Sensor : public Engine::Behaviour {};

TEST_F(TransformTest, ObjectsOfATypeAreFoundInTheRunningScenes) {
    Sensor* sensor = child->AddComponent<Sensor>();
    EXPECT_EQ(Engine::FindInScene<Sensor>(), sensor);
    child->SetActive(false);
    EXPECT_EQ(Engine::FindInScene<Sensor>(), nullptr);
    std::vector<Sensor*> all;
    Engine::FindAllInScene(all, true);
    EXPECT_EQ(all, (std::vector<Sensor*>{sensor}));
}

} // namespace
