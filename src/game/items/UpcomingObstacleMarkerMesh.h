#pragma once

#include "engine/core/Script.h"
#include "engine/render/Mesh.h"

namespace Game {

// Builds an upcoming-obstacle marker's mesh into the mesh filter on its object when created, in
// two sub-meshes: sub-mesh 0 a thin rim lying on the water around the obstacle, drawn with the
// renderer's first material as it is; sub-mesh 1 a wider ring inside the rim and a beacon
// standing on the obstacle, a pole up its middle holding a cone that points down at it (a
// player reads it from afar as "here, ahead"), drawn with the second material, the one the marker
// tints and fades. Up is the obstacle's up, the track's. The mesh belongs to this component.
class UpcomingObstacleMarkerMesh : public Engine::Script {
public:
    const Engine::Mesh& mesh() const { return _mesh; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;

private:
    // Appends `part`, moved up by `lift`, to the mesh's streams and to the triangle list.
    static void Append(const Engine::Mesh& part, float lift, std::vector<Engine::Vector3>& vertices,
                       std::vector<Engine::Vector3>& normals, std::vector<Engine::Vector2>& uv,
                       std::vector<int>& triangles);

    // From the obstacle's centre to the middle of the tinted ring; the rim lies just outside it.
    float _ringRadius = 1.1f;
    float _ringThickness = 0.12f;
    float _rimThickness = 0.04f;
    // The pole rises from the obstacle's centre, hidden inside it, to the head.
    float _poleRadius = 0.07f;
    // Height of the head's point above the obstacle's centre: clear of the obstacle's top.
    float _headTip = 1.6f;
    // The head's flat top, and its height from point to top.
    float _headRadius = 0.65f;
    float _headHeight = 1.0f;
    // Around the rings and the beacon.
    int _segments = 24;

    Engine::Mesh _mesh;
};

} // namespace Game
