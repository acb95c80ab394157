#include "ContentTestSupport.h"

#include "engine/content/Clone.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace {

using ContentTest::Counter;
using ContentTest::Probe;
using json = nlohmann::ordered_json;

// Copies of the fixture template: one placed and named by references, one whose authored keys
// match the template's, one inactive below another object, and survivors with and without a template.
constexpr const char* keptScene = R"({"objects": [
  {"template": "templates/Pickup", "id": "first", "transform": {"position": [5, 0, 0]}},
  {"template": "templates/Pickup.json", "name": "Pickup", "survivesLoads": true,
   "transform": {"position": [0, 2, 0], "rotation": [0, 90, 0]}},
  {"name": "Holder", "children": [{"template": "templates/Pickup", "name": "Second", "active": false}]},
  {"name": "Keeper", "survivesLoads": true},
  {"name": "Watcher", "components": [
    {"type": "ContentProbe", "fields": {"_counter": "#first", "_target": "#first", "_anchor": "#first"}}]}
]})";

std::unique_ptr<Engine::Scene> Load(const std::string& path) {
    auto scene = std::make_unique<Engine::Scene>("Written", Engine::Scene::Kind::Templates);
    std::string error;
    EXPECT_TRUE(Engine::SceneFile::LoadScene(path, *scene, error)) << error;
    return scene;
}

std::string Write(const Engine::Scene& scene) {
    std::string text;
    std::string error;
    EXPECT_TRUE(Engine::SceneFile::WriteScene(scene, text, error)) << error;
    return text;
}

TEST(ContentSceneWriter, TemplateCopiesAndSurvivorsAreWrittenAsTheFileGaveThem) {
    ContentTest::ScratchContent content("copies");
    content.Write("scenes/Kept.json", keptScene);
    auto first = Load("scenes/Kept.json");
    const std::string written = Write(*first);

    const json objects = json::parse(written)["objects"];
    ASSERT_EQ(objects.size(), 5u) << written;
    // Only what the file gave or what differs from the template; the rest keeps following it.
    EXPECT_EQ(objects[0], json::parse(R"({"template": "templates/Pickup.json", "id": "Pickup",
                                           "transform": {"position": [5, 0, 0]}})"));
    EXPECT_EQ(objects[1].value("template", ""), "templates/Pickup.json");
    EXPECT_EQ(objects[1].value("name", ""), "Pickup") << "an authored name is kept though it is the template's";
    EXPECT_EQ(objects[1].value("survivesLoads", false), true);
    EXPECT_TRUE(objects[1]["transform"].contains("position")) << "as authored, though it is the template's";
    EXPECT_EQ(objects[1]["transform"]["rotation"].size(), 4u);
    EXPECT_FALSE(objects[1].contains("components"));
    EXPECT_EQ(objects[2]["children"][0],
              json::parse(R"({"template": "templates/Pickup.json", "name": "Second", "active": false})"));
    EXPECT_EQ(objects[3], json::parse(R"({"name": "Keeper", "survivesLoads": true})"));
    EXPECT_EQ(objects[4]["components"][0]["fields"]["_counter"], "#Pickup");
    EXPECT_EQ(objects[4]["components"][0]["fields"]["_anchor"], "#Pickup");

    // Read back: the same objects, and the same text again.
    content.Write("scenes/Written.json", written);
    auto second = Load("scenes/Written.json");
    EXPECT_EQ(Write(*second), written);
    ASSERT_EQ(second->rootCount(), 5);
    Engine::SceneObject* copy = second->rootObjects()[0];
    EXPECT_EQ(copy->name, "Pickup");
    EXPECT_TRUE(Engine::Vec::Equal(copy->transform()->localPosition(), {5.0f, 0.0f, 0.0f}));
    ASSERT_EQ(copy->childObjectCount(), 1);
    Counter* counter = copy->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->step, 5);
    EXPECT_EQ(counter->partner, copy->GetChildObject(0)->GetComponent<Counter>());
    Probe* watcher = second->FindRoot("Watcher")->GetComponent<Probe>();
    EXPECT_EQ(watcher->counter, counter);
    EXPECT_EQ(watcher->target, copy);
    EXPECT_EQ(watcher->anchor, copy->transform());
    EXPECT_FALSE(second->FindRoot("Holder")->GetChildObject(0)->activeSelf());
}

// A clone made at run time is an object of its own, copied from a template or not: it is written
// in full, and so are the changes made to it.
TEST(ContentSceneWriter, RunTimeClonesAreWrittenInFull) {
    ContentTest::ScratchContent content("clones");
    content.Write("scenes/Kept.json", keptScene);
    auto scene = Load("scenes/Kept.json");
    Engine::Transform* holder = scene->FindRoot("Holder")->transform();
    Engine::SceneObject* templateObject = Engine::Resources::Load<Engine::SceneObject>("templates/Pickup");
    Engine::Clone(templateObject, holder)->GetComponent<Counter>()->step = 9;
    Engine::Clone(scene->rootObjects()[0], holder);

    const json children = json::parse(Write(*scene))["objects"][2]["children"];
    ASSERT_EQ(children.size(), 3u);
    for (const json& clone : {children[1], children[2]}) {
        EXPECT_FALSE(clone.contains("template")) << clone;
        EXPECT_EQ(clone.value("name", ""), "Pickup (copy)");
        ASSERT_EQ(clone["components"].size(), 2u) << clone;
        EXPECT_EQ(clone["children"].size(), 1u) << clone;
    }
    EXPECT_EQ(children[1]["components"][0]["fields"]["step"], 9);
}

// What is below a copy's root is the template's, and the copy's id names only the first component
// of a type: the scene file has no name for anything else in a copy.
TEST(ContentSceneWriter, AReferenceTheCopyCannotNameIsRefusedRatherThanFlattened) {
    ContentTest::ScratchContent content("inside");
    content.Write("scenes/Kept.json", keptScene);
    auto scene = Load("scenes/Kept.json");
    Engine::SceneObject* copy = scene->rootObjects()[0];
    Counter* second = copy->AddComponent<Counter>();
    struct Case {
        Counter* counter;
        const char* error;
    };
    const Case cases[] = {
        {copy->GetChildObject(0)->GetComponent<Counter>(),
         "object \"Watcher\", ContentProbe._counter: refers to Pickup/Glow, inside the copy of "
         "templates/Pickup.json, which the file cannot name"},
        {second, "object \"Watcher\", ContentProbe._counter: refers to a ContentCounter of Pickup other than "
                 "its first, which the file cannot name on a template copy"},
    };
    for (const Case& refused : cases) {
        scene->FindRoot("Watcher")->GetComponent<Probe>()->counter = refused.counter;
        std::string text;
        std::string error;
        EXPECT_FALSE(Engine::SceneFile::WriteScene(*scene, text, error));
        EXPECT_EQ(error, refused.error);
    }
}

} // namespace
