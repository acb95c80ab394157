#pragma once

#include "engine/render/Mesh.h"

namespace Utilities {

// Simple closed shapes generated in code (the tube's body, the rider's limbs, markers and items),
// with normals and texture coordinates. Every shape is centred on the origin, and its triangles
// wind clockwise seen from outside, like the rest of the game's geometry. The mesh's earlier
// contents are replaced.
class PrimitiveMeshes {
public:
    PrimitiveMeshes() = delete;

    // A ring lying flat (its hole along y): `majorRadius` from the centre to the middle of the
    // tube, `minorRadius` the tube's own radius; `rings` around the hole, `sides` around the
    // tube (each at least 3). u runs once around the hole, v once around the tube.
    static void Torus(Engine::Mesh& mesh, float majorRadius, float minorRadius, int rings, int sides);
    // A sphere with `rings` bands from pole to pole (at least 2) and `segments` around y (at
    // least 3).
    static void Sphere(Engine::Mesh& mesh, float radius, int rings, int segments);
    // A capsule along y: a cylinder of `cylinderHeight` capped by two half spheres of `radius`;
    // `capRings` bands per cap (at least 1), `segments` around y (at least 3).
    static void Capsule(Engine::Mesh& mesh, float radius, float cylinderHeight, int capRings, int segments);
    // An upright cylinder `height` tall tapering from `bottomRadius` to `topRadius`, with flat
    // faces (`segments` sides, at least 3) and flat ends; a radius of 0 closes its end in a point,
    // a cone. Its bounds are centred on the origin when `segments` is a multiple of 4.
    static void Cylinder(Engine::Mesh& mesh, float bottomRadius, float topRadius, float height, int segments);
    // A box of the given full size, four vertices per face so that the faces stay flat.
    static void Box(Engine::Mesh& mesh, const Engine::Vector3& size);
};

} // namespace Utilities
