#pragma once

#include "engine/core/Application.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/SideType.h"
#include "game/WaterTrack.h"
#include "paths/ArcSplinePathPoint.h"

#include <string>
#include <vector>

namespace Engine {
class Material;
}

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
PieceDesign Straight();
PieceDesign BankedCurve();
PieceDesign Slope();

// An inactive template object with a path, a mesh filter and renderer (with `materials`), a box
// collider and the WaterTrack, its authored fields set through its field list.
Game::WaterTrack* MakeTemplate(const PieceDesign& design, const std::vector<Engine::Material*>& materials = {});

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

private:
    std::vector<Engine::Material*> _materials;
    Engine::Application _app;
};

} // namespace WaterTrackTesting
