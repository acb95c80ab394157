/*
 * Checks which fields ArcSplinePath shows to a visitor and that cloning carries their values over.
 * One test sends a name-collecting visitor through Fields and looks up the expected nested names,
 * then the component's registered type name. The other stores segments and a distance that no
 * longer fit the points, clones the component and compares the copy with its source.
 */
#include "PathTestSupport.h"

#include "engine/content/FieldVisitor.h"
#include "engine/content/Clone.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace PathTesting;

namespace {

// Writes down the path of every plain field it is shown, entering records and lists.
class FieldNames : public Engine::FieldValueVisitor<FieldNames> {
public:
    std::vector<std::string> names;

    template <class T> void AnyValue(const char* name, T&) { Add(name); }
    void Enum(const char* name, const Engine::EnumField&) override { Add(name); }
    void Reference(const char* name, const Engine::ReferenceField&) override { Add(name); }
    // Extends the prefix while the record's own fields are visited, then puts it back for the next
    // sibling. Inside "_segments[]" and then "sphere", the field "center" is added as
    // "_segments[].sphere.center".
    void Record(const char* name, const Engine::RecordField& field) override {
        const std::string outer = _prefix;
        _prefix += std::string(name) + ".";
        field.Visit(*this);
        _prefix = outer;
    }
    void List(const char* name, const Engine::ListField& field) override {
        // The first element stands for all of them.
        if (field.Size() > 0) {
            // The joined name is a temporary that lives until this call returns, so the visitor
            // must copy what it keeps, as the prefix does.
            field.VisitElement(0, (std::string(name) + "[]").c_str(), *this);
        }
    }

private:
    void Add(const char* name) { names.push_back(_prefix + name); }
    std::string _prefix;
};

TEST(ArcSplinePathComponent, DeclaresItsStoredFields) {
    // An empty list yields no names, so the "[]" names below also need the path to hold a point
    // and a segment when it was given no points.
    const auto path = MakePath({});
    FieldNames fields;
    path->Fields(fields);
    const std::vector<std::string> expected = {
        "_points[].position",           "_points[].rotation",
        "_segments[].sphere.center",    "_segments[].sphere.rotation",
        "_segments[].sphere.radius",    "_segments[].sphere.angle",
        "_segments[].sphere.arcLength", "_segments[].rotationOffset0",
        "_segments[].rotationOffset1",  "_distance",
    };
    // Looks up each name separately, so extra fields or another order do not fail the test.
    for (const std::string& name : expected) {
        EXPECT_NE(std::find(fields.names.begin(), fields.names.end(), name), fields.names.end()) << name;
    }
    EXPECT_NE(Engine::ComponentTypes::Find("ArcSplinePath"), nullptr);
}

TEST(ArcSplinePathComponent, ClonesCarryTheStoredDataWithoutRebuilding) {
    Engine::Application app;
    Engine::Scene templates("Templates", Engine::Scene::Kind::Templates);
    Engine::SceneObject* piece = templates.CreateSceneObject("Piece");
    auto* path = piece->AddComponent<ArcSplinePath>();
    path->SetPoints(ShapeNamed("BankedDescent").points);
    path->Rebuild();
    // Stored data that a rebuild would not give back: the clone must take it as it is.
    std::vector<Paths::ArcSplinePathPointSegment> stored = path->segments();
    // One segment short and with a made-up length of 42, the data differs from what the points
    // produce, so a clone that rebuilt itself would fail the comparisons.
    stored.pop_back();
    path->SetSegments(stored, 42.0f);

    ArcSplinePath* copy = Engine::Clone(path);
    ASSERT_NE(copy, nullptr);
    // Were the copy the source itself, the comparisons below would prove nothing.
    ASSERT_NE(copy, path);
    EXPECT_EQ(copy->pointList(), path->pointList());
    EXPECT_EQ(copy->segments(), stored);
    // Exact equality is right here: the value is carried over, not computed again.
    EXPECT_EQ(copy->distance(), 42.0f);
    EXPECT_EQ(copy->GetInfo(3.0f), path->GetInfo(3.0f));
}

} // namespace
