/*
 * Builds three joined track pieces for tests, from plain design data to placed objects. A design
 * is turned into an inactive template whose fields are read from JSON, and the Chain constructor
 * activates one piece from each template and lays them end to end. All the templates share the
 * chain's two materials, which its destructor destroys after shutting the scenes down.
 */
#include "WaterTrackFixture.h"

#include "engine/content/JsonFieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "paths/ArcSplinePath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace WaterTrackTesting {

using Game::SideType;

// Ends 2.5 wide where the curve starts at 2.0, so the first seam has a step in width.
PieceDesign Straight() {
    return {"Straight", {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 10}, {0, 0, 0}}}, 2.0f, 2.5f, SideType::Wall, SideType::Open};
}

PieceDesign BankedCurve() {
    // Banked from the start, so placing it has to take the first point's own orientation out.
    return {"BankedCurve",
            {{{0, 0, 0}, {0, 0, 10}}, {{6, 0, 6}, {0, 90, -20}}},
            2.0f,
            1.5f,
            SideType::Open,
            SideType::Wall};
}

// Starts at 1.5 with a wall on the right, just as the curve ends, so surface and right wall can
// run on across that seam.
PieceDesign Slope() {
    return {"Slope", {{{0, 0, 0}, {0, 0, 0}}, {{0, -3, 10}, {25, 0, 0}}}, 1.5f, 1.5f, SideType::Wall, SideType::Wall};
}

Game::WaterTrack* MakeTemplate(const PieceDesign& design, const std::vector<Engine::Material*>& materials) {
    Engine::GameObject* object = Engine::GameObject::Create(design.name);
    // Switched off before any component is added, so the path, materials and fields are all set
    // while the object is inactive.
    object->SetActive(false);
    auto* path = object->AddComponent<Paths::ArcSplinePath>();
    path->SetPoints(design.points);
    path->Rebuild();
    object->AddComponent<Engine::MeshFilter>();
    object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials(materials);
    object->AddComponent<Engine::BoxCollider>();
    auto* track = object->AddComponent<Game::WaterTrack>();

    // The keys must be the names WaterTrack gives its fields; the side types go in as their
    // integer values.
    const nlohmann::json fields = {
        {"_startWidth", design.startWidth},   {"_endWidth", design.endWidth},
        {"_leftSideType", static_cast<int>(design.left)}, {"_rightSideType", static_cast<int>(design.right)},
        {"_minFoamDistance", 0.5f},           {"_maxFoamDistance", 1.5f},
        {"_wallHeight", 0.8f},
    };
    Engine::JsonFieldReader reader(fields, "WaterTrack", nullptr);
    track->Fields(reader);
    // Finish comes after Fields, once the track has asked for its values. A failure is recorded
    // with the reader's error but does not stop the function, so the template is still returned.
    EXPECT_TRUE(reader.Finish()) << reader.error();
    return track;
}

Chain::Chain(const Engine::Vector3& origin, const Engine::Quaternion& heading, float gameDistanceOffset) {
    water = Engine::Material::Create(Engine::Shader::Find(Game::WaterTrack::waterShaderName));
    rock = Engine::Material::Create(Engine::Shader::Find("Chute/Rock"));
    // Kept for the destructor, in a list separate from the order the renderers get.
    _materials = {water, rock};
    // The water material second, so the recorded index is not simply the first one.
    const std::vector<Engine::Material*> materials = {rock, water};
    straightTemplate = MakeTemplate(Straight(), materials);
    curveTemplate = MakeTemplate(BankedCurve(), materials);
    slopeTemplate = MakeTemplate(Slope(), materials);
    straight = Game::WaterTrack::Activate(straightTemplate);
    curve = Game::WaterTrack::Activate(curveTemplate);
    slope = Game::WaterTrack::Activate(slopeTemplate);
    // The order matters: each piece attaches to the one before it, which must already be in place.
    // Only the first takes the origin, heading and distance offset; the others follow from it.
    straight->PositionAsFirstTrack(origin, heading, gameDistanceOffset);
    curve->AttachToTrack(*straight);
    slope->AttachToTrack(*curve);
}

Chain::~Chain() {
    // The scenes go first, while the materials their renderers were given still exist. Members are
    // destroyed after this body, so the application is still there for both steps.
    Engine::SceneManager::Shutdown();
    for (Engine::Material* material : _materials) {
        Engine::Object::DestroyImmediate(material);
    }
}

} // namespace WaterTrackTesting
