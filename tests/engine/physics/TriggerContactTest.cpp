#include "TriggerLog.h"

#include "engine/content/Clone.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Calls = std::vector<std::string>;
using Engine::SceneObject;
using Engine::Vector3;
using Testing::TriggerLog;

SceneObject* Sphere(const char* name, float radius, bool trigger) {
    SceneObject* object = SceneObject::Create(name);
    auto* collider = object->AddComponent<Engine::SphereCollider>();
    collider->SetLocalRadius(radius);
    collider->SetIsTrigger(trigger);
    object->AddComponent<TriggerLog>();
    return object;
}

// A capsule of radius 0.5 whose core runs from -1 to +1 along the object's axis (0 x, 1 y, 2 z).
SceneObject* Capsule(const char* name, int axis, bool trigger) {
    SceneObject* object = SceneObject::Create(name);
    auto* collider = object->AddComponent<Engine::CapsuleCollider>();
    collider->SetLocalRadius(0.5f);
    collider->SetHeight(3.0f);
    collider->SetDirection(axis);
    collider->SetIsTrigger(trigger);
    object->AddComponent<TriggerLog>();
    return object;
}

SceneObject* Box(const char* name, const Vector3& size, bool trigger) {
    SceneObject* object = SceneObject::Create(name);
    auto* collider = object->AddComponent<Engine::BoxCollider>();
    collider->SetSize(size);
    collider->SetIsTrigger(trigger);
    object->AddComponent<TriggerLog>();
    return object;
}

Calls Take(SceneObject* object) {
    return object->GetComponent<TriggerLog>()->Take();
}

// Sways its object by a hair every frame, so that the physics world sees it move: colliders
// that both rest are never tested against each other.
class Sway : public Engine::Script {
protected:
    void Update() override {
        _side = -_side;
        transform()->SetPosition(transform()->position() + Vector3(_side * 1e-4f, 0.0f, 0.0f));
    }

private:
    float _side = 1.0f;
};

// Each pair of shapes, with B placed just out of reach (where the bounds already overlap, so
// only the exact test keeps them apart) and then overlapping.
struct ShapePair {
    const char* name;
    std::function<SceneObject*()> makeA;
    std::function<SceneObject*()> makeB;
    Vector3 apart;
    Vector3 touching;
};

TEST(TriggerContacts, EveryShapePairEntersThenStaysThenExitsOnBothObjects) {
    const float diagonal = 1.0f / std::sqrt(3.0f);
    const ShapePair pairs[] = {
        {"sphere-sphere",
         [] { return Sphere("A", 1.0f, true); },
         [] { return Sphere("B", 0.5f, false); },
         {1.51f, 0.0f, 0.0f},
         {1.49f, 0.0f, 0.0f}},
        // Beyond the capsule's end cap, but level with its bounds' corner.
        {"sphere-capsule",
         [] { return Capsule("A", 1, true); },
         [] { return Sphere("B", 0.5f, false); },
         {0.6f, 1.0f + 0.9f, 0.0f},
         {0.5f, 1.0f + 0.4f, 0.0f}},
        // Crossed capsules one above the other: the cores are skew lines.
        {"capsule-capsule",
         [] { return Capsule("A", 0, true); },
         [] { return Capsule("B", 2, true); },
         {0.3f, 1.01f, -0.2f},
         {0.3f, 0.99f, -0.2f}},
        // Off the box's corner along its diagonal.
        {"sphere-box",
         [] {
             return Box("A", {2.0f, 2.0f, 2.0f}, true);
         },
         [] { return Sphere("B", 0.5f, false); }, Vector3(1.0f) + Vector3(0.51f * diagonal),
         Vector3(1.0f) + Vector3(0.49f * diagonal)},
        // A capsule across the box's edge at 45 degrees, its middle nearest the edge: one end
        // lies over the box's top face, the other beside its side face.
        {"capsule-box",
         [] {
             return Box("A", {2.0f, 2.0f, 2.0f}, false);
         },
         [] {
             SceneObject* b = Capsule("B", 0, true);
             b->transform()->SetRotation(Engine::Quat::Euler(0.0f, 0.0f, -45.0f));
             return b;
         },
         Vector3(1.0f + 0.51f / std::sqrt(2.0f), 1.0f + 0.51f / std::sqrt(2.0f), 0.3f),
         Vector3(1.0f + 0.49f / std::sqrt(2.0f), 1.0f + 0.49f / std::sqrt(2.0f), 0.3f)},
        // Two cubes, the second turned 45 degrees about y: its edge points at the first's face.
        {"box-box",
         [] {
             return Box("A", {2.0f, 2.0f, 2.0f}, true);
         },
         [] {
             SceneObject* b = Box("B", {2.0f, 2.0f, 2.0f}, false);
             b->transform()->SetRotation(Engine::Quat::Euler(0.0f, 45.0f, 0.0f));
             return b;
         },
         {1.0f + std::sqrt(2.0f) + 0.01f, 0.0f, 0.0f},
         {1.0f + std::sqrt(2.0f) - 0.01f, 0.0f, 0.0f}},
    };
    for (const ShapePair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        Engine::Application app;
        SceneObject* a = pair.makeA();
        SceneObject* b = pair.makeB();
        b->transform()->SetPosition(pair.apart);
        app.Step();
        EXPECT_TRUE(Take(a).empty());
        EXPECT_TRUE(Take(b).empty());

        // A contact is reported on every step of the overlap, the first included, after the
        // begin call.
        b->transform()->SetPosition(pair.touching);
        app.Run(3);
        EXPECT_EQ(Take(a), (Calls{"Enter:B", "Stay:B", "Stay:B", "Stay:B"}));
        EXPECT_EQ(Take(b), (Calls{"Enter:A", "Stay:A", "Stay:A", "Stay:A"}));

        b->transform()->SetPosition(pair.apart);
        app.Run(2);
        EXPECT_EQ(Take(a), (Calls{"Exit:B"}));
        EXPECT_EQ(Take(b), (Calls{"Exit:A"}));
    }
}

TEST(TriggerContacts, ComeBeforeTheUpdatesAndReachEveryComponentOfBothObjects) {
    struct Order : Engine::Script {
        std::vector<std::string>* log = nullptr;
        void Update() override { log->push_back(sceneObject()->name + ".Update"); }
        void OnOverlapBegin(Engine::Collider& other) override {
            log->push_back(sceneObject()->name + ".Enter:" + other.sceneObject()->name);
        }
    };
    Engine::Application app;
    std::vector<std::string> log;
    SceneObject* a = Sphere("A", 1.0f, true);
    SceneObject* b = Sphere("B", 1.0f, false);
    a->AddComponent<Order>()->log = &log;
    b->AddComponent<Order>()->log = &log;
    auto* second = b->AddComponent<Order>();
    second->log = &log;
    b->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    app.Step();
    log.clear();
    b->transform()->SetPosition({0.5f, 0.0f, 0.0f});
    app.Step();
    EXPECT_EQ(log, (Calls{"A.Enter:B", "B.Enter:A", "B.Enter:A", "A.Update", "B.Update", "B.Update"}));

    // Two plain colliders never pair; nor do two colliders of one object.
    Take(a);
    Take(b);
    a->GetComponent<Engine::SphereCollider>()->SetIsTrigger(false);
    b->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    // The first step ends the pair of two plain colliders and begins one with B's new trigger,
    // which joined in it.
    app.Run(2);
    EXPECT_EQ(Take(a), (Calls{"Exit:B", "Enter:B", "Stay:B", "Stay:B"}));
}

TEST(TriggerContacts, InactiveObjectsAndDisabledCollidersTakeNoPart) {
    Engine::Application app;
    SceneObject* trigger = Sphere("T", 1.0f, true);
    trigger->AddComponent<Sway>();
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = Sphere("Child", 1.0f, false);
    child->transform()->SetParent(parent->transform());
    SceneObject* other = Sphere("Other", 1.0f, false);
    auto* otherCollider = other->GetComponent<Engine::SphereCollider>();

    parent->SetActive(false);
    otherCollider->SetEnabled(false);
    app.Run(2);
    EXPECT_TRUE(Take(trigger).empty());
    EXPECT_TRUE(Take(child).empty());
    EXPECT_TRUE(Take(other).empty());
    EXPECT_EQ(Engine::Physics::colliderCount(), 1);

    // Switched back on, each overlap begins anew with an enter.
    parent->SetActive(true);
    otherCollider->SetEnabled(true);
    app.Run(2);
    EXPECT_EQ(Take(trigger),
              (Calls{"Enter:Child", "Stay:Child", "Enter:Other", "Stay:Other", "Stay:Child", "Stay:Other"}));
    EXPECT_EQ(Take(other), (Calls{"Enter:T", "Stay:T", "Stay:T"}));

    // Dropping out ends the overlap without an exit; coming back is a new enter.
    otherCollider->SetEnabled(false);
    app.Step();
    otherCollider->SetEnabled(true);
    app.Step();
    EXPECT_EQ(Take(trigger), (Calls{"Stay:Child", "Stay:Child", "Enter:Other", "Stay:Other"}));
    EXPECT_EQ(Take(other), (Calls{"Enter:T", "Stay:T"}));
}

TEST(TriggerContacts, AnObjectSwitchedOffDuringACallbackGetsNoFurtherCallsThatFrame) {
    struct Case {
        const char* name;
        // What the trigger's first callback does to the visitor.
        std::function<void(SceneObject* visitor)> act;
    };
    const Case cases[] = {
        {"deactivated", [](SceneObject* visitor) { visitor->SetActive(false); }},
        {"collider disabled",
         [](SceneObject* visitor) { visitor->GetComponent<Engine::SphereCollider>()->SetEnabled(false); }},
        {"destroyed", [](SceneObject* visitor) { Engine::Object::Destroy(visitor); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Application app;
        SceneObject* trigger = Sphere("T", 1.0f, true);
        trigger->AddComponent<Sway>();
        SceneObject* visitor = Sphere("V", 1.0f, false);
        SceneObject* bystander = Sphere("W", 1.0f, false);
        int visitorCalls = 0;
        visitor->GetComponent<TriggerLog>()->onEnter = [&](TriggerLog&, Engine::Collider&) {
            ++visitorCalls;
        };
        auto* log = trigger->GetComponent<TriggerLog>();
        log->onEnter = [&](TriggerLog&, Engine::Collider& other) {
            if (other.sceneObject() == visitor) {
                c.act(visitor);
            }
        };
        app.Step();
        // The visitor hears nothing about the pair that switched it off; the bystander's pair
        // goes on.
        EXPECT_EQ(log->Take(), (Calls{"Enter:V", "Enter:W", "Stay:W"}));
        EXPECT_EQ(Take(bystander), (Calls{"Enter:T", "Stay:T"}));
        EXPECT_EQ(visitorCalls, 0);
        app.Step();
        EXPECT_EQ(log->Take(), (Calls{"Stay:W"}));
    }

    // Switching itself off in its own callback stops the calls to the object's other components.
    Engine::Application app;
    SceneObject* trigger = Sphere("T", 1.0f, true);
    trigger->AddComponent<Sway>();
    SceneObject* visitor = Sphere("V", 1.0f, false);
    visitor->GetComponent<TriggerLog>()->onEnter = [](TriggerLog& self, Engine::Collider&) {
        self.sceneObject()->SetActive(false);
    };
    auto* second = visitor->AddComponent<TriggerLog>();
    app.Run(2);
    EXPECT_EQ(Take(trigger), (Calls{"Enter:V"}));
    EXPECT_EQ(Take(visitor), (Calls{"Enter:T"}));
    EXPECT_TRUE(second->Take().empty());
}

TEST(TriggerContacts, BoxesFollowTheirObjectsRotationAndScale) {
    Engine::Application app;
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
    SceneObject* box = Box("Box", {1.0f, 0.5f, 0.5f}, true);
    box->transform()->SetParent(parent->transform(), false);
    box->GetComponent<Engine::BoxCollider>()->SetCenter({0.5f, 0.0f, 0.0f});
    // Turned 90 degrees about y: local +x (the long axis, 2 long, from 0 to 2) points along
    // world -z.
    parent->transform()->SetRotation(Engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});

    SceneObject* probe = Sphere("Probe", 0.1f, false);
    app.Step();
    const Vector3 places[] = {{10.0f, 0.0f, -1.95f}, {10.0f, 0.0f, -2.15f}, {11.5f, 0.0f, 0.0f},
                              {10.0f, 0.0f, 0.05f},  {10.4f, 0.0f, -1.0f},  {10.0f, 0.4f, -1.0f}};
    const bool inside[] = {true, false, false, true, false, false};
    for (std::size_t i = 0; i < std::size(places); ++i) {
        probe->transform()->SetPosition(places[i]);
        app.Step();
        EXPECT_EQ(Engine::Physics::triggerPairCount(), inside[i] ? 1 : 0) << "place " << i;
    }
    const Engine::Bounds bounds = box->GetComponent<Engine::BoxCollider>()->bounds();
    EXPECT_NEAR(bounds.min().z, -2.0f, 1e-5f);
    EXPECT_NEAR(bounds.max().x, 10.25f, 1e-5f);
}

TEST(TriggerContacts, SphereRadiusIsTheWorldRadius) {
    Engine::Application app;
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform()->SetLocalScale({1.0f, -3.0f, 2.0f});
    SceneObject* object = Sphere("S", 0.5f, true);
    object->transform()->SetParent(parent->transform(), false);
    auto* sphere = object->GetComponent<Engine::SphereCollider>();
    EXPECT_FLOAT_EQ(sphere->radius(), 1.5f);
    EXPECT_FLOAT_EQ(sphere->localRadius(), 0.5f);
    sphere->SetLocalRadius(1.0f);
    EXPECT_FLOAT_EQ(sphere->radius(), 3.0f);

    auto* capsule = SceneObject::Create("C")->AddComponent<Engine::CapsuleCollider>();
    capsule->transform()->SetLocalScale({3.0f, 2.0f, 1.0f});
    capsule->SetHeight(2.0f);
    capsule->SetLocalRadius(0.25f);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.75f);
    EXPECT_NEAR(capsule->worldPoint1().y - capsule->worldPoint0().y, 2.0f * (2.0f - 0.75f), 1e-5f);
}

} // namespace

namespace {

TEST(TriggerContacts, ClonesCarryTheirShapesAndTakePartAtOnce) {
    Engine::Application app;
    SceneObject* original = Sphere("Original", 2.0f, true);
    original->GetComponent<Engine::SphereCollider>()->SetCenter({0.0f, 1.0f, 0.0f});
    original->SetActive(false);
    SceneObject* probe = Sphere("Probe", 0.5f, false);
    probe->transform()->SetPosition({0.0f, 3.4f, 10.0f});

    app.Step();

    // The probe moves in the frame the clone joins: the clone is there to be found.
    SceneObject* clone = Engine::Clone(original, Vector3(0.0f, 0.0f, 10.0f), Engine::Quat::Identity());
    clone->SetActive(true);
    probe->transform()->SetPosition({0.0f, 3.45f, 10.0f});
    auto* sphere = clone->GetComponent<Engine::SphereCollider>();
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_FLOAT_EQ(sphere->radius(), 2.0f);
    EXPECT_EQ(sphere->worldCenter(), Vector3(0.0f, 1.0f, 10.0f));
    app.Step();
    EXPECT_EQ(Take(clone), (Calls{"Enter:Probe", "Stay:Probe"}));
}

} // namespace

namespace {

TEST(TriggerContacts, AreFoundByMovementAndLastWhileBothRest) {
    Engine::Application app;
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* trigger = Sphere("T", 1.0f, true);
    trigger->transform()->SetParent(parent->transform(), false);
    SceneObject* post = Sphere("Post", 1.0f, false);
    post->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    app.Run(3);
    EXPECT_TRUE(Take(trigger).empty());
    EXPECT_EQ(Engine::Physics::triggerPairCount(), 0);

    // Moving an ancestor moves the trigger: the overlap is found.
    parent->transform()->SetPosition({4.5f, 0.0f, 0.0f});
    app.Step();
    EXPECT_EQ(Take(trigger), (Calls{"Enter:Post", "Stay:Post"}));

    // Both rest again: the contact goes on, reported every step.
    app.Run(3);
    EXPECT_EQ(Take(trigger), (Calls{"Stay:Post", "Stay:Post", "Stay:Post"}));
    EXPECT_EQ(Take(post), (Calls{"Enter:T", "Stay:T", "Stay:T", "Stay:T", "Stay:T"}));

    // Setting a pose equal to the one it had is no move; moving away ends the contact.
    parent->transform()->SetPosition({4.5f, 0.0f, 0.0f});
    post->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    app.Step();
    EXPECT_EQ(Take(trigger), (Calls{"Exit:Post"}));
    EXPECT_EQ(Take(post), (Calls{"Exit:T"}));
}

// A collider that joins finds what it landed on in the step after it joined, though neither
// side moves: an item taken from its pool onto a resting player touches it at once.
TEST(TriggerContacts, AColliderIsPairedInTheStepItJoins) {
    struct Activator : Engine::Script {
        SceneObject* target = nullptr;
        void Update() override {
            if (target != nullptr) {
                target->SetActive(true);
                target = nullptr;
            }
        }
    };
    struct Case {
        const char* name;
        // Takes the item out of the world (none: it joins with the scene's first step), and
        // brings it back before the step that must pair it.
        std::function<void(SceneObject* item)> leave;
        std::function<void(Engine::Application& app, SceneObject* item)> join;
    };
    const Case cases[] = {
        {"placed there from the start", nullptr, [](Engine::Application&, SceneObject*) {}},
        {"its object activated", [](SceneObject* item) { item->SetActive(false); },
         [](Engine::Application&, SceneObject* item) { item->SetActive(true); }},
        {"its collider enabled",
         [](SceneObject* item) { item->GetComponent<Engine::SphereCollider>()->SetEnabled(false); },
         [](Engine::Application&, SceneObject* item) {
             item->GetComponent<Engine::SphereCollider>()->SetEnabled(true);
         }},
        {"activated during a frame's update", [](SceneObject* item) { item->SetActive(false); },
         [](Engine::Application& app, SceneObject* item) {
             SceneObject::Create("Pool")->AddComponent<Activator>()->target = item;
             app.Step();
             EXPECT_TRUE(Take(item).empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Application app;
        SceneObject* player = Sphere("Player", 1.0f, false);
        SceneObject* item = Sphere("Item", 0.5f, true);
        item->transform()->SetPosition({0.0f, 1.2f, 0.0f});
        if (c.leave) {
            c.leave(item);
            app.Run(2);
        }
        c.join(app, item);
        app.Step();
        EXPECT_EQ(Take(item), (Calls{"Enter:Player", "Stay:Player"}));
        EXPECT_EQ(Take(player), (Calls{"Enter:Item", "Stay:Item"}));
        app.Step();
        EXPECT_EQ(Take(item), (Calls{"Stay:Player"}));
    }
}

} // namespace
