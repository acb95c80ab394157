#pragma once

// Header-only so that the benchmarks can lay the same chain.

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/track/SideType.h"
#include "game/track/WaterTrack.h"
#include "paths/ArcSplinePath.h"
#include "paths/ArcSplinePathPoint.h"
#include "support/SetField.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace WaterTrackTesting {

// One piece template as a designer would author it.
struct PieceDesign {
    std::string name;
    std::vector<Paths::ArcSplinePathPoint> points;
    float startWidth = 2.0f;
    float endWidth = 2.0f;
    Game::SideType left = Game::SideType::Wall;
    Game::SideType right = Game::SideType::Wall;
};

// The chain every track test rides: a straight that widens (wall on the left, open on the
// right), a banked right-hand curve that narrows (open on the left, wall on the right) and a
// slope that tips down (walls on both sides).
inline PieceDesign Straight();
inline PieceDesign BankedCurve();
inline PieceDesign Slope();

// An inactive template object with a path, a mesh filter and renderer (with `materials`), a box
// collider and the WaterTrack, its authored fields set through its field list.
inline Game::WaterTrack* MakeTemplate(const PieceDesign& design,
                                      const std::vector<Engine::Material*>& materials = {});

// Three pooled pieces laid one after the other, the first at `origin` facing `heading`.
class Chain {
public:
    explicit Chain(const Engine::Vector3& origin = {3.0f, 1.0f, -2.0f},
                   const Engine::Quaternion& heading = Engine::Quat::Euler(0.0f, 30.0f, 0.0f),
                   float gameDistanceOffset = 100.0f);
    ~Chain();

    Game::WaterTrack* straight = nullptr;
    Game::WaterTrack* curve = nullptr;
    Game::WaterTrack* slope = nullptr;
    Game::WaterTrack* straightTemplate = nullptr;
    Game::WaterTrack* curveTemplate = nullptr;
    Game::WaterTrack* slopeTemplate = nullptr;
    Engine::Material* water = nullptr;
    Engine::Material* rock = nullptr;
    Engine::Material* wall = nullptr;

private:
    std::vector<Engine::Material*> _materials;
    Engine::Application _app;
};

using Game::SideType;

inline PieceDesign Straight() {
    return {"Straight",    {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 10}, {0, 0, 0}}}, 2.0f, 2.5f, SideType::Wall,
            SideType::Open};
}

inline PieceDesign BankedCurve() {
    // Banked from the start, so placing it has to take the first point's own orientation out.
    return {"BankedCurve", {{{0, 0, 0}, {0, 0, 10}}, {{6, 0, 6}, {0, 90, -20}}}, 2.0f, 1.5f, SideType::Open,
            SideType::Wall};
}

inline PieceDesign Slope() {
    return {"Slope",       {{{0, 0, 0}, {0, 0, 0}}, {{0, -3, 10}, {25, 0, 0}}}, 1.5f, 1.5f, SideType::Wall,
            SideType::Wall};
}

inline Game::WaterTrack* MakeTemplate(const PieceDesign& design,
                                      const std::vector<Engine::Material*>& materials) {
    Engine::SceneObject* object = Engine::SceneObject::Create(design.name);
    object->SetActive(false);
    auto* path = object->AddComponent<Paths::ArcSplinePath>();
    path->SetPoints(design.points);
    path->Rebuild();
    object->AddComponent<Engine::MeshFilter>();
    object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials(materials);
    object->AddComponent<Engine::BoxCollider>();
    auto* track = object->AddComponent<Game::WaterTrack>();

    const std::pair<const char*, double> fields[] = {
        {"_startWidth", design.startWidth},
        {"_endWidth", design.endWidth},
        {"_leftSideType", static_cast<int>(design.left)},
        {"_rightSideType", static_cast<int>(design.right)},
        {"_minFoamDistance", 0.5},
        {"_maxFoamDistance", 1.5},
        {"_wallHeight", 0.8},
    };
    for (const auto& [name, value] : fields) {
        if (!Testing::SetField(*track, name, value)) {
            throw std::logic_error(std::string("WaterTrack lacks the field ") + name);
        }
    }
    return track;
}

inline Chain::Chain(const Engine::Vector3& origin, const Engine::Quaternion& heading,
                    float gameDistanceOffset) {
    water = Engine::Material::Create(Engine::Shader::Find(Game::WaterTrack::waterShaderName));
    rock = Engine::Material::Create(Engine::Shader::Find("Chute/Lit"));
    wall = Engine::Material::Create(Engine::Shader::Find(Game::WaterTrack::wallShaderName));
    _materials = {water, rock, wall};
    // The water material second, so the recorded index is not simply the first one.
    const std::vector<Engine::Material*> materials = {rock, water, wall};
    straightTemplate = MakeTemplate(Straight(), materials);
    curveTemplate = MakeTemplate(BankedCurve(), materials);
    slopeTemplate = MakeTemplate(Slope(), materials);
    straight = Game::WaterTrack::Activate(straightTemplate);
    curve = Game::WaterTrack::Activate(curveTemplate);
    slope = Game::WaterTrack::Activate(slopeTemplate);
    straight->PositionAsFirstTrack(origin, heading, gameDistanceOffset);
    curve->AttachToTrack(*straight);
    slope->AttachToTrack(*curve);
}

inline Chain::~Chain() {
    Engine::SceneManager::Shutdown();
    for (Engine::Material* material : _materials) {
        Engine::Object::DestroyImmediate(material);
    }
}

} // namespace WaterTrackTesting
