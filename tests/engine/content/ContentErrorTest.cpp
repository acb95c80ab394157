/*
 * Feeds broken scenes, templates and data assets to the loader and compares the full error line
 * for each. Scene failures go through SceneManager while another scene is running, so the test can
 * also show that object counts, the active scene and the surviving objects are untouched. Small
 * builder functions wrap a fragment in an otherwise valid scene, which leaves one fault per case.
 * Asset and template failures are checked separately, because they hand the line back to the
 * caller as well as logging it.
 */
#include "ContentTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using ContentTest::Counter;
using ContentTest::Probe;

// A scene whose first object is sound (so a failure has something to leave behind) and whose
// "Tube/Body" object has the given components.
std::string SceneWithBody(const std::string& components, const std::string& bodyExtra = "") {
    // The extra text goes right after the name, so it has to begin with its own comma, as in ,
    // "colour": 1. The components are the inside of a list and may be empty.
    return R"({"objects": [
  {"name": "Good", "id": "good", "components": [{"type": "ContentProbe"}]},
  {"name": "Tube", "children": [
    {"name": "Body")" +
           bodyExtra + R"(, "components": [)" + components + R"(]}
  ]}
]})";
}

// Takes the inside of the fields object, such as "_count": 1, and puts it on a single ContentProbe
// in Tube/Body.
std::string ProbeFields(const std::string& fields) {
    return SceneWithBody(R"({"type": "ContentProbe", "fields": {)" + fields + "}}");
}

// Objects nested `depth` deep below a root named "N", each child named "N" too.
std::string Nested(int depth) {
    // Each round opens a children list and one object in it, and the second loop closes them in
    // the same number. A depth of 1 gives a root N with one child N, so there are depth + 1
    // objects in all.
    std::string text = R"({"objects": [{"name": "N")";
    for (int i = 0; i < depth; ++i) {
        text += R"(, "children": [{"name": "N")";
    }
    for (int i = 0; i < depth; ++i) {
        text += "}]";
    }
    return text + "}]}";
}

// The path of the object at that depth as error lines write it: depth 2 gives N/N/N, one name more
// than the depth.
std::string NestedPath(int depth) {
    std::string path = "N";
    for (int i = 0; i < depth; ++i) {
        path += "/N";
    }
    return path;
}

// One row of the table: a label for the failure trace, the scene to load and the line expected for
// it, without the prefix that SceneManager puts in front.
struct BadContent {
    const char* kind;
    std::string scene; // the text of scenes/Bad.json; empty for no file at all
    std::string message;
};

TEST(ContentErrors, BadContentStopsTheLoadWithOneLineAndLeavesNothingBehind) {
    ContentTest::ScratchContent scratch("errors");
    // The fault is in the template and not in the scene, so the expected line names both files,
    // from the outer one to the inner.
    scratch.Write("templates/Broken.json", R"({"object": {"name": "Broken", "components": [
        {"type": "ContentCounter", "fields": {"stride": 2}}]}})");
    // The first of two circles. LoopA refers to LoopB in a field, and LoopB has a child that
    // copies LoopA, whose fields are not finished at that point.
    scratch.Write("templates/LoopA.json", R"({"object": {"name": "A", "components": [
        {"type": "ContentProbe", "fields": {"_template": {"template": "templates/LoopB"}}}]}})");
    // Templates may refer to each other, but not through a copy of one inside the other: a copy
    // needs all the fields of what it copies, and a template's objects are made before its fields.
    scratch.Write("templates/LoopB.json", R"({"object": {"name": "B", "children": [
        {"name": "Copy", "template": "templates/LoopA"}]}})");
    // The same circle entered from the other side: CopyA begins with a copy of CopyB, and a field
    // of CopyB leads back to CopyA while it is still being made.
    scratch.Write("templates/CopyA.json", R"({"object": {"name": "A", "children": [
        {"name": "Inner", "template": "templates/CopyB"}]}})");
    scratch.Write("templates/CopyB.json", R"({"object": {"name": "B", "components": [
        {"type": "ContentProbe", "fields": {"_template": {"template": "templates/CopyA"}}}]}})");

    // The start of lines about a component, the template or the transform of Tube/Body. Faults of
    // the object itself have a colon after the name instead of a comma, so those rows spell the
    // line out.
    const std::string body = "content/scenes/Bad.json: object \"Tube/Body\", ";
    // The limits can be traced in the last rows. For the bracket row, the opening text is 13
    // characters and two levels, so 1022 more brackets reach level 1024 at column 1035, and column
    // 1036 is one too many. For nested objects, the path has 256 names, the deepest allowed, and
    // its first child is refused. A key of a million characters is cut to 80, with its full length
    // given after it.
    const std::vector<BadContent> table = {
        {"missing file", "", "content/scenes/Bad.json: cannot open the file"},
        {"malformed JSON", "{\"objects\": [\n  {\"name\": \"Good\"},,\n]}",
         "content/scenes/Bad.json: malformed JSON at line 2, column 20: syntax error while parsing value - "
         "unexpected ','; expected '[', '{', or a literal"},
        {"not a scene", "[1, 2]", "content/scenes/Bad.json: expected a scene {\"objects\": [...]}"},
        {"unknown key of the file", R"({"objects": [], "lights": []})",
         "content/scenes/Bad.json: unknown key \"lights\""},
        {"unknown key of an object", SceneWithBody("", R"(, "colour": 1)"),
         "content/scenes/Bad.json: object \"Tube/Body\": unknown key \"colour\""},
        {"unknown component type", SceneWithBody(R"({"type": "Nope"})"),
         "content/scenes/Bad.json: object \"Tube/Body\": unknown component type \"Nope\""},
        {"component without a type", SceneWithBody(R"({"fields": {}})"),
         body + "components[0]: expected a \"type\" naming the component type"},
        {"the plain transform as a component", SceneWithBody(R"({"type": "Transform"})"),
         body + "Transform: every object has one: give its pose under \"transform\""},
        {"unknown field", ProbeFields(R"("_sped": 1)"), body + "ContentProbe._sped: unknown field"},
        {"wrong value type", ProbeFields(R"("_speed": "fast")"),
         body + "ContentProbe._speed: expected a number"},
        {"null for a value", ProbeFields(R"("_flag": null)"),
         body + "ContentProbe._flag: expected true or false"},
        {"field of a record", ProbeFields(R"("_range": {"min": 0, "max": true})"),
         body + "ContentProbe._range.max: expected a number"},
        {"unknown field of a record", ProbeFields(R"("_range": {"mid": 0})"),
         body + "ContentProbe._range.mid: unknown field"},
        {"record in a list", ProbeFields(R"("_stops": [{}, {"window": {"min": "x"}}])"),
         body + "ContentProbe._stops[1].window.min: expected a number"},
        {"integer expected", ProbeFields(R"("_numbers": [1, 2.5])"),
         body + "ContentProbe._numbers[1]: expected an integer"},
        {"integer out of range", ProbeFields(R"("_count": 3000000000)"),
         body + "ContentProbe._count: expected an integer in range"},
        {"list expected", ProbeFields(R"("_names": "a")"), body + "ContentProbe._names: expected an array"},
        {"vector of the wrong size", ProbeFields(R"("_offset": [1, 2])"),
         body + "ContentProbe._offset: expected an array of 3 numbers"},
        {"enumeration by an unknown name", ProbeFields(R"("_lane": "Up")"),
         body + "ContentProbe._lane: \"Up\" is not one of Left, Middle, Right"},
        {"enumeration in neither form", ProbeFields(R"("_lane": true)"),
         body + "ContentProbe._lane: expected a name or the integer value of the enumeration"},
        {"bad gradient", ProbeFields(R"("_ramp": {"colorKeys": [{"color": [1, 0], "time": 0}]})"),
         body +
             "ContentProbe._ramp: gradient colorKeys[0].color: expected a colour [r, g, b] or [r, g, b, a]"},
        {"dangling reference", ProbeFields(R"("_target": "#ghost")"),
         body + "ContentProbe._target: no object or component with id \"ghost\" in the file"},
        {"reference of the wrong type", ProbeFields(R"("_counter": "#good")"),
         body + "ContentProbe._counter: \"#good\" is not and has no Counter"},
        {"reference in an unknown form", ProbeFields(R"("_target": "Tube")"),
         body + "ContentProbe._target: expected \"#id\", {\"template\": path}, {\"asset\": path} or null"},
        {"missing template", ProbeFields(R"("_template": {"template": "templates/Missing"})"),
         body + "ContentProbe._template: content/templates/Missing.json: cannot open the file"},
        {"bad template", ProbeFields(R"("_template": {"template": "templates/Broken"})"),
         body +
             "ContentProbe._template: content/templates/Broken.json: object \"Broken\", ContentCounter.stride: "
             "unknown field"},
        {"a template that leads to a copy of itself", ProbeFields(R"("_template": {"template": "templates/LoopA"})"),
         body + "ContentProbe._template: content/templates/LoopA.json: object \"A\", ContentProbe._template: "
                "content/templates/LoopB.json: object \"B/Copy\", template: content/templates/LoopA.json: "
                "refers back to itself through a template copy"},
        {"a template copy that leads back to the template being made",
         ProbeFields(R"("_template": {"template": "templates/CopyA"})"),
         body + "ContentProbe._template: content/templates/CopyA.json: object \"A/Inner\", template: "
                "content/templates/CopyB.json: object \"B\", ContentProbe._template: content/templates/CopyA.json: "
                "refers back to itself through a template copy"},
        {"missing asset", ProbeFields(R"("_curve": {"asset": "data/Missing"})"),
         body + "ContentProbe._curve: content/data/Missing.json: cannot open the file"},
        {"asset of the wrong type", ProbeFields(R"("_curve": {"asset": "data/curves/Lookup"})"),
         body + "ContentProbe._curve: asset \"data/curves/Lookup.json\" is not and has no Curve"},
        {"path out of the content folder", ProbeFields(R"("_curve": {"asset": "../secret"})"),
         body + "ContentProbe._curve: \"../secret\" leaves the content folder"},
        {"copy of a missing template", SceneWithBody("", R"(, "template": "templates/Missing")"),
         body + "template: content/templates/Missing.json: cannot open the file"},
        {"copy of a template with more", SceneWithBody("", R"(, "template": "templates/Pickup")"),
         "content/scenes/Bad.json: object \"Tube/Body\": a template copy takes no \"components\" or "
         "\"children\" "
         "of its own"},
        {"quaternion that is no rotation", SceneWithBody("", R"(, "transform": {"rotation": [0, 0, 0, 0]})"),
         body + "transform.rotation: expected a unit quaternion [x, y, z, w]"},
        {"bad pose", SceneWithBody("", R"(, "transform": {"position": [0, "up", 0]})"),
         body + "transform.position: expected an array of 3 numbers"},
        {"id used twice", SceneWithBody(R"({"type": "ContentCounter", "id": "good"})"),
         body + "ContentCounter.id: the id \"good\" is used twice"},
        {"survivor flag below the root", SceneWithBody("", R"(, "survivesLoads": true)"),
         "content/scenes/Bad.json: object \"Tube/Body\": survivesLoads is only for root objects of a scene"},
        {"a file nested 100,000 levels deep",
         R"({"objects": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}",
         "content/scenes/Bad.json: nested more than 1024 levels deep at line 1, column 1036"},
        {"a number out of float range", "{\"objects\": [\n  {\"name\": 1e400}]}",
         "content/scenes/Bad.json: malformed JSON at line 2, column 12: number overflow parsing '1e400'"},
        {"a key holding a newline", SceneWithBody("", R"(, "col\nour": 1)"),
         "content/scenes/Bad.json: object \"Tube/Body\": unknown key \"col\\nour\""},
        {"a name and a field holding control characters",
         R"({"objects": [{"name": "Tu\"be\u0001", "components": [{"type": "ContentProbe", "fields": {"_sp\ted": 1}}]}]})",
         "content/scenes/Bad.json: object \"Tu\\\"be\\x01\", ContentProbe._sp\\ted: unknown field"},
        {"a key of a million characters", SceneWithBody("", ", \"" + std::string(1000000, 'k') + "\": 1"),
         "content/scenes/Bad.json: object \"Tube/Body\": unknown key \"" + std::string(80, 'k') +
             "...\" (1000000 characters)"},
        {"objects nested too deep", Nested(300),
         "content/scenes/Bad.json: object \"" + NestedPath(255) +
             "\", children[0]: objects nested more than 256 deep"},
    };

    // A good scene has to be running first, as the failed loads are judged by what they leave
    // unchanged in it. The one step gives its counter a first update.
    Engine::Application app;
    ASSERT_TRUE(app.Start("Small"));
    app.Step();
    // Starting values, not zeros: the running scene has objects of its own, and the counters are
    // shared by the whole test program.
    const int probesAlive = Probe::alive;
    const int countersAlive = Counter::alive;
    const int probeCreations = Probe::creations;
    const int counterCreations = Counter::creations;
    const int survivors = Engine::SceneManager::persistentScene().rootCount();
    // Kept as a pointer so that the rows can tell the same object from an equal one made by a
    // reload.
    Engine::SceneObject* gameRoot = Engine::SceneManager::activeScene().FindRoot("Game");

    for (const BadContent& row : table) {
        SCOPED_TRACE(row.kind);
        // Clears the file of the row before, or the row with an empty scene would load that one
        // instead of finding no file. Removing a file that does not exist is no error.
        std::filesystem::remove(scratch.root() / "scenes/Bad.json");
        if (!row.scene.empty()) {
            scratch.Write("scenes/Bad.json", row.scene);
        }
        // A new log for each row, so the comparison sees the lines of this load alone.
        ContentTest::ErrorLog log;
        EXPECT_FALSE(Engine::SceneManager::LoadSceneNow("Bad"));
        // Compares the whole list, so a second line fails the row just as a wrong one does.
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Scene \"Bad\" not loaded: " + row.message});
        // Nothing of the failed scene lives on, nothing of it was created, the running scene runs on.
        EXPECT_EQ(Probe::alive, probesAlive);
        EXPECT_EQ(Counter::alive, countersAlive);
        EXPECT_EQ(Probe::creations, probeCreations);
        EXPECT_EQ(Counter::creations, counterCreations);
        EXPECT_EQ(Engine::SceneManager::activeSceneName(), "Small");
        // The same address as before the table, so the running scene was neither unloaded nor
        // rebuilt.
        EXPECT_EQ(Engine::SceneManager::activeScene().FindRoot("Game"), gameRoot);
        EXPECT_EQ(Engine::SceneManager::persistentScene().rootCount(), survivors);
    }
    // The running scene still has to work after the whole table. Its counter shows 2, one update
    // for the step before the table and one for this one; the failed loads in between add none.
    app.Step();
    EXPECT_EQ(gameRoot->GetComponent<Counter>()->updates, 2);
}

// Direct loads return null or false and put the line in the caller's string, without the prefix
// that a failed scene load has.
TEST(ContentErrors, FailedAssetAndTemplateLoadsReturnTheLineToTheCaller) {
    ContentTest::ScratchContent scratch("asseterrors");
    scratch.Write("data/BadCurve.json", R"({"type": "ContentCurve", "fields": {"points": [1, "two"]}})");
    scratch.Write("data/Unknown.json", R"({"type": "Nothing"})");
    ContentTest::ErrorLog log;
    // One string serves the calls in turn. Each failure has to replace what the last one left,
    // since the comparisons are with the whole text.
    std::string error;
    EXPECT_EQ(Engine::Resources::Load<ContentTest::Curve>("data/BadCurve", &error), nullptr);
    EXPECT_EQ(error, "content/data/BadCurve.json: ContentCurve.points[1]: expected a number");
    // This load names no expected type, so what fails is the type named in the file.
    EXPECT_EQ(Engine::Resources::LoadAsset("data/Unknown", &error), nullptr);
    EXPECT_EQ(error, "content/data/Unknown.json: unknown data asset type \"Nothing\"");
    std::vector<ContentTest::Curve*> curves;
    // One bad file fails the whole folder, and the list stays empty instead of holding the curves
    // that could be read.
    EXPECT_FALSE(Engine::Resources::LoadAll("data", curves, &error));
    EXPECT_EQ(error, "content/data/BadCurve.json: ContentCurve.points[1]: expected a number");
    EXPECT_TRUE(curves.empty());
    // The file itself is a good scene, but a template holds a single object under "object" where a
    // scene has a list under "objects".
    EXPECT_EQ(Engine::Resources::Load<Engine::SceneObject>("scenes/Small", &error), nullptr);
    EXPECT_EQ(error, "content/scenes/Small.json: expected a template {\"object\": {...}}");
    // One line for each of the four failed loads: taking the error as a string does not keep it
    // out of the log, and LoadAll logs just the one.
    EXPECT_EQ(log.lines().size(), 4u);
}

} // namespace
