#include "ContentTestSupport.h"

#include "engine/content/Clone.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// Derives `twice` from `value` when saved, as authoring data is derived; on loading, records
// what it saw of its partner, which may come later in the file.
class Doubler : public Engine::Script {
public:
    static inline int afterDeserializeTotal = 0;

    int value = 0;
    int twice = 0;
    Doubler* partner = nullptr;
    int afterDeserializeCalls = 0;
    int partnerValueSeen = -1;
    bool hookBeforeCreate = false;

    void Fields(Engine::FieldVisitor& v) override {
        Script::Fields(v);
        v("value", value);
        v("twice", twice);
        v("partner", partner);
    }
    void OnBeforeSave() override { twice = value * 2; }
    void OnAfterLoad() override {
        ++afterDeserializeTotal;
        ++afterDeserializeCalls;
        partnerValueSeen = partner != nullptr ? partner->value : -1;
    }

protected:
    void OnCreate() override { hookBeforeCreate = afterDeserializeCalls == 1; }
};

// On saving, sets the value of the Doubler on its object, which comes before it: every hook of
// the file runs before any field is read.
class Setter : public Engine::Component {
public:
    int to = 0;
    void OnBeforeSave() override {
        if (auto* doubler = GetComponent<Doubler>()) {
            doubler->value = to;
        }
    }
};

class Sum : public Engine::DataAsset {
public:
    std::vector<int> parts;
    int total = 0;
    void Fields(Engine::FieldVisitor& v) override {
        v("parts", parts);
        v("total", total);
    }
    void OnBeforeSave() override {
        total = 0;
        for (int part : parts) {
            total += part;
        }
    }
};

const bool registered = Engine::ComponentTypes::Register<Doubler>("HookDoubler") &&
                        Engine::ComponentTypes::Register<Setter>("HookSetter") &&
                        Engine::DataAssetTypes::Register<Sum>("HookSum");

using json = nlohmann::ordered_json;

TEST(SerializationHooks, TheWriterRunsEveryBeforeSaveHookOfTheFileBeforeReadingAnyField) {
    ASSERT_TRUE(registered);
    Engine::Scene scene("Hooks", Engine::Scene::Kind::Templates);
    Engine::SceneObject* root = scene.CreateSceneObject("Root");
    Doubler* first = root->AddComponent<Doubler>();
    first->value = 3;
    root->AddComponent<Setter>()->to = 7;
    Engine::SceneObject* child = Engine::SceneObject::Create("Child", root->transform());
    child->AddComponent<Doubler>()->value = 5;
    Engine::SceneObject* second = scene.CreateSceneObject("Second");
    second->AddComponent<Doubler>()->value = 1;

    std::string text;
    std::string error;
    ASSERT_TRUE(Engine::SceneFile::WriteTemplate(*root, text, error)) << error;
    json templateObject = json::parse(text)["object"];
    // The Doubler's own hook ran before the Setter changed its value; the field is read after both.
    EXPECT_EQ(templateObject["components"][0]["fields"]["value"], 7);
    EXPECT_EQ(templateObject["components"][0]["fields"]["twice"], 6);
    EXPECT_EQ(templateObject["children"][0]["components"][0]["fields"]["twice"], 10);

    child->GetComponent<Doubler>()->value = 6;
    second->GetComponent<Doubler>()->value = 2;
    ASSERT_TRUE(Engine::SceneFile::WriteScene(scene, text, error)) << error;
    json objects = json::parse(text)["objects"];
    EXPECT_EQ(objects[0]["children"][0]["components"][0]["fields"]["twice"], 12);
    EXPECT_EQ(objects[1]["components"][0]["fields"]["twice"], 4);

    Sum* sum = Engine::DataAsset::CreateInstance<Sum>();
    sum->parts = {1, 2, 4};
    ASSERT_TRUE(Engine::SceneFile::WriteDataAsset(*sum, text, error)) << error;
    EXPECT_EQ(json::parse(text)["fields"]["total"], 7);
    Engine::Object::DestroyImmediate(sum);
}

TEST(SerializationHooks, AfterLoadHooksRunOnceTheWholeFileIsReadAndOnClonesOnceCopied) {
    ContentTest::ScratchContent content("hooks");
    // The root's partner is read after the root; the child's second Doubler has no fields at all.
    content.Write("templates/Pair.json", R"({"object": {"name": "Pair",
        "components": [{"type": "HookDoubler", "fields": {"value": 1, "partner": "#other"}}],
        "children": [{"name": "Other", "components": [
            {"type": "HookDoubler", "id": "other", "fields": {"value": 4}},
            {"type": "HookDoubler"}]}]}})");
    // The same, with the last component's field misspelt.
    content.Write("templates/Broken.json", R"({"object": {"name": "Broken",
        "components": [{"type": "HookDoubler", "fields": {"value": 1, "partner": "#other"}}],
        "children": [{"name": "Other", "components": [
            {"type": "HookDoubler", "id": "other", "fields": {"valu": 4}}]}]}})");

    Engine::Application app;
    ContentTest::ErrorLog log;
    const int before = Doubler::afterDeserializeTotal;
    EXPECT_EQ(Engine::Resources::LoadTemplate("templates/Broken"), nullptr);
    EXPECT_EQ(Doubler::afterDeserializeTotal, before) << "no hook runs for a file that failed to read";

    Doubler* root = Engine::Resources::Load<Doubler>("templates/Pair");
    ASSERT_NE(root, nullptr);
    Engine::SceneObject* other = root->sceneObject()->GetChildObject(0);
    std::vector<Doubler*> others;
    other->GetComponents(others);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(root->afterDeserializeCalls, 1);
    EXPECT_EQ(root->partnerValueSeen, 4);
    EXPECT_EQ(others[0]->afterDeserializeCalls, 1);
    EXPECT_EQ(others[1]->afterDeserializeCalls, 1);
    EXPECT_EQ(Doubler::afterDeserializeTotal, before + 3);

    // A clone's hooks see the clone's own copied data, and run before it is created.
    Doubler* clone = Engine::Clone(root);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->afterDeserializeCalls, 1);
    EXPECT_EQ(clone->partnerValueSeen, 4);
    EXPECT_NE(clone->partner, others[0]);
    EXPECT_TRUE(clone->hookBeforeCreate);
    EXPECT_EQ(Doubler::afterDeserializeTotal, before + 6);
    EXPECT_EQ(root->afterDeserializeCalls, 1) << "cloning does not run the template's hook again";
}

} // namespace
