#pragma once

#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace Paths {
class ArcSplinePath;
}

namespace Game {

// The cross-section of a piece that its generated geometry follows: half-widths at the start and
// end (changing linearly in between), which sides are walls, how tall a wall stands and how thick
// the shell around the water is (the walls, the lips of open sides and the floor below).
struct WaterTrackMeshShape {
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    bool leftWall = false;
    bool rightWall = false;
    float wallHeight = 1.0f;
    float wallThickness = 0.25f;
};

// Geometry of a water-track piece made from its path and widths when the piece is created, and
// the box that encloses it for the landing sweep's overlap query. The mesh has two sub-meshes:
// the water surface, and the shell that holds it, a closed solid of the walls (each with an
// inner face the water meets, a rounded top and an outer face), the rounded lips along open sides,
// the underside and the caps at both ends. Everything is in the piece's local space.
class WaterTrackMesh {
public:
    WaterTrackMesh() = delete;

    static constexpr int surfaceSubMesh = 0;
    static constexpr int shellSubMesh = 1;

    // The geometry is made of rings (cross-sections) along the path. Candidates lie every
    // `sampleSpacing` metres or a little less, evenly; of those the rings kept lie at most
    // `maxRingSpacing` apart and turn at most `maxRingTurn` degrees from one to the next (turning,
    // banking and pitching alike), so a straight run needs few and a bend as many as its curve.
    static constexpr float sampleSpacing = 0.5f;
    static constexpr float maxRingSpacing = 5.0f;
    static constexpr float maxRingTurn = 2.0f;

    // The candidates: at least two, also for a path of zero length.
    static int CandidateRingCount(float pathLength);
    // Distances along the path of the rings kept, from 0 to the path's length.
    static std::vector<float> RingDistances(const Paths::ArcSplinePath& path);

    // Fills `mesh` with the surface (facing up) and the shell (facing out of the solid). The
    // texture coordinate v is the distance along the piece's centre line in metres, on both
    // sub-meshes, so a shader can continue its pattern from the piece's "_distanceOffset"; u runs
    // 0..1 across the surface from left to right, and on the shell in metres along its outline
    // from the water's edge (0 where the water meets a wall or a lip). Triangles wind clockwise
    // seen from the front.
    static void Build(const Paths::ArcSplinePath& path, const WaterTrackMeshShape& shape, Engine::Mesh& mesh);

    // The local box around the surface, the shell's thickness beyond its edges and everything up
    // to `shape.wallHeight` above and below it (also over open sides, so a tube dropping onto the
    // edge is found too).
    static Engine::Bounds EnclosingBounds(const Paths::ArcSplinePath& path, const WaterTrackMeshShape& shape);
};

} // namespace Game
