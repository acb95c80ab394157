/*
 * Checks what a clone carries over from its source: described fields, references, placement and
 * derived state. The small types at the top list their members in Fields, and a member left out of
 * that list is expected not to be copied. The first test builds a hierarchy in a Templates scene,
 * clones it through one of its components and compares both sides. The other two cover the ways to
 * place a clone and the cloning of data assets, which need no scene.
 */
#include "Recorder.h"

#include "engine/content/DataAsset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/content/Clone.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace {

// The values have gaps, so Fast (7) cannot be confused with its position in the list (2).
enum class Mode { Off = 0, Slow = 3, Fast = 7 };

struct Range {
    float min = 0.0f;
    float max = 0.0f;
    void Fields(Engine::FieldVisitor& v) {
        v("min", min);
        v("max", max);
    }
};

// Used as a vector element: the clone has to go through the vector and into each element to find
// the marker it may have to redirect.
struct Waypoint {
    Range window;
    Engine::Transform* marker = nullptr;
    void Fields(Engine::FieldVisitor& v) {
        v("window", window);
        v("marker", marker);
    }
};

class Settings : public Engine::DataAsset {
public:
    int level = 0;
    // Not listed in Fields, so a copy can only get it from OnAfterLoad.
    int derived = 0;
    void Fields(Engine::FieldVisitor& v) override { v("level", level); }
    void OnAfterLoad() override { derived = level * 2; }
};

class Part : public Engine::Script {
public:
    int count = 0;
    void Fields(Engine::FieldVisitor& v) override { v("count", count); }
};

class Rig : public Engine::Script {
public:
    float speed = 0.0f;
    std::string label;
    Mode mode = Mode::Off;
    Engine::Vector3 offset{0.0f};
    Engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color tint;
    Range range;
    std::vector<Waypoint> waypoints;
    std::vector<int> numbers;
    Engine::SceneObject* self = nullptr;
    Engine::Transform* inner = nullptr;
    Part* part = nullptr;
    Engine::Transform* outside = nullptr;
    Settings* settings = nullptr;
    // Absent from Fields: the test sets 42 on the source and expects the initial 0 in the copy.
    int notSerialised = 0;

    void Fields(Engine::FieldVisitor& v) override {
        // Adds what the base class describes. Part does without this call, and its enabled flag is
        // still expected to reach the clone.
        Script::Fields(v);
        v("speed", speed);
        v("label", label);
        v("mode", mode);
        v("offset", offset);
        v("turn", turn);
        v("tint", tint);
        v("range", range);
        v("waypoints", waypoints);
        v("numbers", numbers);
        v("self", self);
        v("inner", inner);
        v("part", part);
        v("outside", outside);
        v("settings", settings);
    }
};

TEST(Clone, CopiesFieldsAndRedirectsReferencesInsideTheHierarchyOnly) {
    Engine::Application app;
    Engine::Scene templates("Templates", Engine::Scene::Kind::Templates);
    Engine::SceneObject* outsider = Engine::SceneObject::Create("Outsider");
    Settings* settings = Engine::DataAsset::CreateInstance<Settings>();

    Engine::SceneObject* templateObject = templates.CreateSceneObject("Rig");
    templateObject->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    Engine::SceneObject* child = Engine::SceneObject::Create("Inner", templateObject->transform());
    child->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    // The inactive flag here and the disabled Part below are in none of the Fields lists of this
    // file, yet the copy must repeat both.
    child->SetActive(false);
    Part* part = child->AddComponent<Part>();
    part->count = 4;
    part->SetEnabled(false);

    Rig* rig = templateObject->AddComponent<Rig>();
    rig->speed = 2.5f;
    rig->label = "rig";
    rig->mode = Mode::Fast;
    rig->offset = {1.0f, -1.0f, 0.5f};
    rig->turn = Engine::Quaternion(0.0f, 1.0f, 0.0f, 0.0f);
    rig->tint = Engine::Color(0.1f, 0.2f, 0.3f, 0.4f);
    rig->range = {1.0f, 9.0f};
    // One marker points into the cloned hierarchy and one out of it, so both reference rules are
    // checked within the same vector.
    rig->waypoints = {{{1.0f, 2.0f}, child->transform()}, {{3.0f, 4.0f}, outsider->transform()}};
    rig->numbers = {5, 6, 7};
    rig->self = templateObject;
    rig->inner = child->transform();
    rig->part = part;
    rig->outside = outsider->transform();
    rig->settings = settings;
    rig->notSerialised = 42;

    // Given a component, Clone copies the whole object it sits on, children included, and returns
    // the matching component of the new object.
    Rig* copy = Engine::Clone(rig);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, rig);
    Engine::SceneObject* clone = copy->sceneObject();
    Engine::SceneObject* cloneChild = clone->transform()->GetChild(0)->sceneObject();
    EXPECT_EQ(clone->transform()->position(), Engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(cloneChild->name, "Inner");
    EXPECT_FALSE(cloneChild->activeSelf());
    EXPECT_EQ(cloneChild->transform()->localPosition(), Engine::Vector3(0.0f, 1.0f, 0.0f));

    EXPECT_EQ(copy->speed, 2.5f);
    EXPECT_EQ(copy->label, "rig");
    EXPECT_EQ(copy->mode, Mode::Fast);
    EXPECT_EQ(copy->offset, rig->offset);
    EXPECT_EQ(copy->turn, rig->turn);
    EXPECT_EQ(copy->tint, rig->tint);
    EXPECT_EQ(copy->range.max, 9.0f);
    EXPECT_EQ(copy->numbers, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(copy->notSerialised, 0);

    // Inside references follow the clone, outside ones stay.
    EXPECT_EQ(copy->self, clone);
    EXPECT_EQ(copy->inner, cloneChild->transform());
    EXPECT_EQ(copy->part, cloneChild->GetComponent<Part>());
    EXPECT_EQ(copy->outside, outsider->transform());
    EXPECT_EQ(copy->settings, settings);
    // Stops the test on a wrong size, because the lines below index the vector.
    ASSERT_EQ(copy->waypoints.size(), 2u);
    EXPECT_EQ(copy->waypoints[0].marker, cloneChild->transform());
    EXPECT_EQ(copy->waypoints[1].marker, outsider->transform());
    EXPECT_EQ(copy->waypoints[1].window.min, 3.0f);

    Part* copiedPart = cloneChild->GetComponent<Part>();
    EXPECT_EQ(copiedPart->count, 4);
    EXPECT_FALSE(copiedPart->enabled());
    // The original is untouched.
    EXPECT_EQ(rig->self, templateObject);
    EXPECT_EQ(rig->inner, child->transform());

    // The rig and its clone share this one asset and neither owns it, so the test destroys it.
    Engine::Object::DestroyImmediate(settings);
}

TEST(Clone, PlacesTheCloneByParentAndPose) {
    Engine::Application app;
    Engine::SceneObject* holder = Engine::SceneObject::Create("Holder");
    holder->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    Engine::SceneObject* original = Engine::SceneObject::Create("Original");
    original->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});

    // Without a third argument the local position is kept under the new parent: 10 + 1 = 11 on x.
    Engine::SceneObject* local = Engine::Clone(original, holder->transform());
    EXPECT_EQ(local->transform()->parent(), holder->transform());
    EXPECT_EQ(local->transform()->position(), Engine::Vector3(11.0f, 0.0f, 0.0f));

    // With true the world position is kept instead: x stays 1, which under the holder at 10 means
    // a local x of -9.
    Engine::SceneObject* world = Engine::Clone(original, holder->transform(), true);
    EXPECT_EQ(world->transform()->position(), Engine::Vector3(1.0f, 0.0f, 0.0f));

    const Engine::Quaternion turn(0.0f, 0.0f, 1.0f, 0.0f);
    // This form takes a pose and no parent, so the result is a root and (0, 5, 0) replaces the
    // original's position.
    Engine::SceneObject* posed = Engine::Clone(original, Engine::Vector3(0.0f, 5.0f, 0.0f), turn);
    EXPECT_EQ(posed->transform()->position(), Engine::Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(posed->transform()->rotation(), turn);
    EXPECT_EQ(posed->transform()->parent(), nullptr);
}

TEST(Clone, DataAssetsCopyTheirFieldsAndDeriveAgain) {
    Settings* original = Engine::DataAsset::CreateInstance<Settings>();
    original->name = "Easy";
    original->level = 3;
    Settings* copy = Engine::Clone(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->level, 3);
    // The original's derived is still 0, since level was assigned directly. The 6 therefore comes
    // from OnAfterLoad running on the copy once level 3 had arrived there: 3 * 2.
    EXPECT_EQ(copy->derived, 6);
    EXPECT_EQ(copy->name, "Easy (copy)");
    Engine::Object::DestroyImmediate(copy);
    Engine::Object::DestroyImmediate(original);
}

} // namespace
