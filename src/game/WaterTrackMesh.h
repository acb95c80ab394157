#pragma once

#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"

namespace Paths {
class ArcSplinePath;
}

namespace Game {

// The cross-section of a piece that its generated geometry follows: half-widths at the start and
// end (changing linearly in between), which sides are walls, and how tall a wall stands.
struct WaterTrackMeshShape {
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    bool leftWall = false;
    bool rightWall = false;
    float wallHeight = 1.0f;
};

// Geometry of a water-track piece made from its path and widths when the piece is created: the
// surface as a strip along the path and each wall as a raised strip on its edge, and the box that
// encloses both for the landing sweep's overlap query. Everything is in the piece's local space.
class WaterTrackMesh {
public:
    WaterTrackMesh() = delete;

    // Spacing of the rings along the path, in metres (the last gap is never longer).
    static constexpr float sampleSpacing = 0.5f;

    // Rings sampled along the path: at least two, also for a path of zero length.
    static int RingCount(float pathLength);

    // Fills `mesh`: the surface first (faces up out of the surface), then the left wall and the
    // right wall where they exist (facing inwards). Texture coordinates run 0..1 across each strip
    // and in metres along the piece, so the water shader can continue its pattern from the
    // piece's "_distanceOffset". Triangles wind clockwise seen from the front.
    static void Build(const Paths::ArcSplinePath& path, const WaterTrackMeshShape& shape, Engine::Mesh& mesh);

    // The local box around the surface and everything up to `shape.wallHeight` above and below it
    // (also over open sides, so a tube dropping onto the edge is found too).
    static Engine::Bounds EnclosingBounds(const Paths::ArcSplinePath& path, const WaterTrackMeshShape& shape);
};

} // namespace Game
