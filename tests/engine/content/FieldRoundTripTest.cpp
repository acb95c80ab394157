/*
 * Sends component fields through JSON and back, first in memory and then as whole scene files.
 * Probe::Fields serves both directions: given a JsonFieldWriter it fills a JSON object, given a
 * JsonFieldReader it takes the values from one, and errors are kept in the visitor until asked
 * for. The scene tests start an Application on the "Fields" fixture, check what the references
 * were bound to, then write the scene, load the result from a scratch root and write it again. The
 * last test covers values and references that writing must refuse.
 */
#include "ContentTestSupport.h"

#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace {

using ContentTest::Counter;
using ContentTest::Curve;
using ContentTest::Lane;
using ContentTest::Probe;
using ContentTest::Table;

// Sets the value fields to cases that text handles badly, such as numeric limits, escapes and
// empty entries. Pointer fields stay null, because the round trip that uses this has no file in
// which a reference could be found.
void Fill(Probe& probe) {
    probe.flag = true;
    probe.count = std::numeric_limits<int>::min();
    probe.speed = 0.1f;
    // The newline and quotes must be escaped in JSON, and the last two bytes form a single UTF-8
    // character that has to stay whole.
    probe.label = "line one\nline \"two\" \xC3\xA9";
    // Far is the one Lane value without a registered name, so it travels as the number 40.
    probe.lane = Lane::Far;
    // 1e-38 lies below the smallest normal float and -3.4e38 close to the lowest finite one, so
    // both ends of the range are tried.
    probe.size = {1e-38f, -3.4e38f};
    // A float cannot hold 16777217, which is 2^24 + 1; the literal is already 16777216 here, and
    // that is the value to get back.
    probe.offset = {16777217.0f, -0.0f, 1.0f / 3.0f};
    probe.weights = {1.0f, 2.5f, -7.125f, 1e-7f};
    probe.cell = {std::numeric_limits<int>::max(), -1};
    probe.block = {1, 2, 3};
    probe.turn = Engine::Quat::Euler(10.0f, 20.0f, 30.0f);
    probe.tint = {0.2f, 0.4f, 0.6f, 0.8f};
    probe.ramp.SetKeys(
        {{Engine::Color(1.0f, 0.0f, 0.0f), 0.0f}, {Engine::Color(0.0f, 0.0f, 1.0f, 0.5f), 0.7f}},
        {{0.25f, 0.3f}});
    probe.ramp.mode = Engine::Gradient::Mode::Fixed;
    probe.range = {-1.5f, 2.75f};
    probe.numbers = {7, -8, 9};
    probe.names = {"", "b"};
    // Only the second stop is changed, so a record with default values is written and read next to
    // one with its own.
    probe.stops.resize(2);
    probe.stops[1].window = {0.125f, 0.375f};
    probe.grid = {{1.0f, 2.0f}, {}, {0.3f}};
}

// Compares floats with plain equality, as the shortest decimal form must give back the same float.
// Pointer fields are not compared. The ASSERT lines on sizes guard the indexing below them, and a
// failing one leaves this helper only, not the test that called it.
void ExpectSame(const Probe& a, const Probe& b) {
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.label, b.label);
    EXPECT_EQ(a.lane, b.lane);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_EQ(a.weights, b.weights);
    EXPECT_EQ(a.cell, b.cell);
    EXPECT_EQ(a.block, b.block);
    EXPECT_EQ(a.turn, b.turn);
    EXPECT_EQ(a.tint, b.tint);
    EXPECT_EQ(a.ramp.mode, b.ramp.mode);
    ASSERT_EQ(a.ramp.colorKeys().size(), b.ramp.colorKeys().size());
    for (std::size_t i = 0; i < a.ramp.colorKeys().size(); ++i) {
        EXPECT_EQ(a.ramp.colorKeys()[i].color, b.ramp.colorKeys()[i].color);
        EXPECT_EQ(a.ramp.colorKeys()[i].time, b.ramp.colorKeys()[i].time);
    }
    ASSERT_EQ(a.ramp.alphaKeys().size(), b.ramp.alphaKeys().size());
    for (std::size_t i = 0; i < a.ramp.alphaKeys().size(); ++i) {
        EXPECT_EQ(a.ramp.alphaKeys()[i].alpha, b.ramp.alphaKeys()[i].alpha);
        EXPECT_EQ(a.ramp.alphaKeys()[i].time, b.ramp.alphaKeys()[i].time);
    }
    EXPECT_EQ(a.range.min, b.range.min);
    EXPECT_EQ(a.range.max, b.range.max);
    EXPECT_EQ(a.numbers, b.numbers);
    EXPECT_EQ(a.names, b.names);
    ASSERT_EQ(a.stops.size(), b.stops.size());
    for (std::size_t i = 0; i < a.stops.size(); ++i) {
        EXPECT_EQ(a.stops[i].window.min, b.stops[i].window.min);
        EXPECT_EQ(a.stops[i].window.max, b.stops[i].window.max);
    }
    EXPECT_EQ(a.grid, b.grid);
}

// Every value kind through the text form and back, bit for bit.
TEST(ContentFields, EveryKindReadsBackFromItsTextExactly) {
    Engine::Scene scratch("Scratch", Engine::Scene::Kind::Templates);
    auto* original = scratch.CreateSceneObject("A")->AddComponent<Probe>();
    auto* copy = scratch.CreateSceneObject("B")->AddComponent<Probe>();
    Fill(*original);

    nlohmann::ordered_json fields;
    Engine::JsonFieldWriter writer(fields, "ContentProbe", nullptr);
    original->Fields(writer);
    ASSERT_FALSE(writer.failed()) << writer.error();
    // ordered_json keeps keys in the order Fields visited them, so "_label" follows "_speed" and
    // the comma in the search below is certain to be there.
    const std::string text = fields.dump(2);
    // Floats are written as their shortest decimal, not as a double's expansion.
    EXPECT_NE(text.find("\"_speed\": 0.1,"), std::string::npos) << text;

    // Parsing the text, rather than reading from the object just written, brings the number
    // formatting and string escapes into the test.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);
    Engine::JsonFieldReader reader(parsed, "ContentProbe", nullptr);
    copy->Fields(reader);
    // Fields returns nothing, so a reading error shows up only when the reader is asked at the
    // end.
    ASSERT_TRUE(reader.Finish()) << reader.error();
    ExpectSame(*original, *copy);
}

// An enumeration with a name table writes its values' names and reads names and numbers alike.
TEST(ContentFields, EnumerationsWithNamesAreWrittenByName) {
    Engine::Scene scratch("Scratch", Engine::Scene::Kind::Templates);
    auto* probe = scratch.CreateSceneObject("A")->AddComponent<Probe>();
    for (Lane lane : {Lane::Left, Lane::Right, Lane::Far}) {
        probe->lane = lane;
        nlohmann::ordered_json fields;
        Engine::JsonFieldWriter writer(fields, "ContentProbe", nullptr);
        probe->Fields(writer);
        // Without this reset the old value would still be in place, and the check would pass even
        // if the reader skipped the field.
        probe->lane = Lane::Middle;
        Engine::JsonFieldReader reader(fields, "ContentProbe", nullptr);
        probe->Fields(reader);
        ASSERT_TRUE(reader.Finish()) << reader.error();
        EXPECT_EQ(probe->lane, lane);
        // Left and Right must appear as strings and Far as the bare number 40.
        EXPECT_EQ(fields["_lane"], lane == Lane::Left    ? nlohmann::ordered_json("Left")
                                   : lane == Lane::Right ? nlohmann::ordered_json("Right")
                                                         : nlohmann::ordered_json(40));
    }
    // Right is normally written by name, yet its number 1 must be accepted too. The other fields
    // are absent, and Finish still succeeds.
    const nlohmann::ordered_json byNumber = {{"_lane", 1}};
    Engine::JsonFieldReader reader(byNumber, "ContentProbe", nullptr);
    probe->Fields(reader);
    ASSERT_TRUE(reader.Finish());
    EXPECT_EQ(probe->lane, Lane::Right);
}

// Picks one of several probes on a root object of the active scene, counted from 0 in the order
// GetComponents lists them. A missing root or too few probes gives null. The index must not be
// negative, as only its upper bound is checked.
Probe* FindProbe(const char* object, int index = 0) {
    Engine::SceneObject* root = Engine::SceneManager::activeScene().FindRoot(object);
    if (root == nullptr) {
        return nullptr;
    }
    std::vector<Probe*> probes;
    root->GetComponents(probes);
    return index < static_cast<int>(probes.size()) ? probes[static_cast<std::size_t>(index)] : nullptr;
}

TEST(ContentFields, SceneFileFormsAndReferencesAreRead) {
    Engine::Resources::SetContentRoot(ContentTest::FixtureRoot());
    Engine::Application app;
    ASSERT_TRUE(app.Start("Fields"));
    Engine::SceneObject* rig = Engine::SceneManager::activeScene().FindRoot("Rig");
    ASSERT_NE(rig, nullptr);
    Probe* probe = FindProbe("Rig");
    Probe* second = FindProbe("Rig", 1);
    // A second probe exists only if the first does, so this one check covers both pointers.
    ASSERT_NE(second, nullptr);
    Engine::SceneObject* tail = rig->GetChildObject(0);

    EXPECT_EQ(rig->layer(), 4);
    EXPECT_TRUE(Engine::Vec::Equal(rig->transform()->localPosition(), {1.0f, 2.0f, 3.0f}));
    // The rotation is compared by angle with a small tolerance, since rounding in the trigonometry
    // rules out exact equality.
    EXPECT_LT(Engine::Quat::Angle(rig->transform()->localRotation(), Engine::Quat::Euler(0.0f, 90.0f, 0.0f)),
              1e-3f);
    EXPECT_TRUE(Engine::Vec::Equal(rig->transform()->localScale(), {1.0f, 2.0f, 1.0f}));
    EXPECT_FALSE(tail->activeSelf());
    EXPECT_FALSE(rig->GetComponent<Counter>()->enabled());
    EXPECT_EQ(rig->GetComponent<Counter>()->step, 7);

    EXPECT_EQ(probe->label, "tube \"one\"");
    EXPECT_EQ(probe->lane, Lane::Far);
    EXPECT_EQ(probe->speed, 0.1f);
    EXPECT_EQ(probe->offset.z, 1e-7f);
    EXPECT_EQ(probe->tint, Engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    // [x, y, z, w] as written: a quarter turn about z.
    EXPECT_LT(Engine::Quat::Angle(probe->turn, Engine::Quat::AngleAxis(90.0f, {0.0f, 0.0f, 1.0f})), 1e-3f);
    // Keys come back sorted by time.
    ASSERT_EQ(probe->ramp.colorKeys().size(), 2u);
    EXPECT_EQ(probe->ramp.colorKeys()[0].color, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(probe->ramp.mode, Engine::Gradient::Mode::Fixed);
    // Fields a record leaves out keep their defaults.
    EXPECT_EQ(probe->stops[0].window.min, 1.0f);
    EXPECT_EQ(probe->stops[0].window.max, 0.0f);
    EXPECT_EQ(probe->grid, (std::vector<std::vector<float>>{{1.0f, 2.0f}, {}, {3.0f}}));

    // "#id" fills whatever the field needs: the object, its transform or one of its components.
    EXPECT_EQ(probe->target, tail);
    EXPECT_EQ(probe->anchor, tail->transform());
    EXPECT_EQ(probe->other, second);
    EXPECT_EQ(second->other, probe);
    EXPECT_EQ(probe->counter, rig->GetComponent<Counter>());
    EXPECT_EQ(probe->stops[0].marker, rig->transform());
    EXPECT_EQ(probe->stops[1].marker, tail->transform());
    // Load returns the cached template, so equality shows that the field points at the template
    // itself and not at an instance of it.
    EXPECT_EQ(probe->templateObject, Engine::Resources::Load<Engine::SceneObject>("templates/Pickup"));
    EXPECT_EQ(probe->templateCounter, probe->templateObject->GetComponent<Counter>());
    EXPECT_EQ(probe->curve, Engine::Resources::Load<Curve>("data/curves/Flat"));
    EXPECT_EQ(probe->anyAsset, Engine::Resources::Load<Table>("data/curves/Lookup"));
    ASSERT_EQ(probe->stops[0].curves.size(), 2u);
    EXPECT_EQ(probe->stops[0].curves[0], Engine::Resources::Load<Curve>("data/curves/Gentle"));
    // A null entry keeps its place in the list, which is why the size above is 2 and not 1.
    EXPECT_EQ(probe->stops[0].curves[1], nullptr);
}

// A scene written out and loaded again writes out the same text: objects, poses, flags, field
// values and every reference survive the trip.
TEST(ContentFields, WrittenSceneLoadsBackToTheSameScene) {
    Engine::Resources::SetContentRoot(ContentTest::FixtureRoot());
    Engine::Application app;
    ASSERT_TRUE(app.Start("Fields"));
    std::string first;
    std::string error;
    ASSERT_TRUE(Engine::SceneFile::WriteScene(Engine::SceneManager::activeScene(), first, error)) << error;

    // The scene must be written before this line: the constructor unloads all content, including
    // what that scene refers to, and moves the content root to the copy.
    ContentTest::ScratchContent scratch("roundtrip");
    scratch.Write("scenes/Written.json", first);
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Written"));
    std::string second;
    ASSERT_TRUE(Engine::SceneFile::WriteScene(Engine::SceneManager::activeScene(), second, error)) << error;
    // Comparing text covers whatever the writer puts out, with no need to list fields here.
    EXPECT_EQ(first, second);

    Probe* probe = FindProbe("Rig");
    ASSERT_NE(probe, nullptr);
    // Equal text does not show where the pointers lead, so these checks make sure they reach
    // objects of the newly loaded scene.
    EXPECT_EQ(probe->target, Engine::SceneManager::activeScene().FindRoot("Rig")->GetChildObject(0));
    EXPECT_EQ(probe->other, FindProbe("Rig", 1));
}

TEST(ContentFields, WritingNamesWhatTheFileCannotHold) {
    Engine::Scene scratch("Scratch", Engine::Scene::Kind::Templates);
    auto* broken = scratch.CreateSceneObject("Broken")->AddComponent<Probe>();
    broken->offset.y = std::numeric_limits<float>::infinity();
    nlohmann::ordered_json fields;
    Engine::JsonFieldWriter writer(fields, "ContentProbe", nullptr);
    broken->Fields(writer);
    // The message names the whole field, not the component y that holds the infinity.
    EXPECT_EQ(writer.error(), "ContentProbe._offset: a number that is not finite cannot be written");

    Engine::SceneObject* inside = scratch.CreateSceneObject("Inside");
    Engine::SceneObject* outside = scratch.CreateSceneObject("Outside");
    // Both objects share a scene, but Outside is not below Inside, so a template made from Inside
    // has no place for it.
    inside->AddComponent<Probe>()->target = outside;
    std::string text;
    std::string error;
    EXPECT_FALSE(Engine::SceneFile::WriteTemplate(*inside, text, error));
    EXPECT_EQ(error, "object \"Inside\", ContentProbe._target: refers to Outside, which is outside the file");
}

} // namespace
