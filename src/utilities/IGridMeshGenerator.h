#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

#include <span>

namespace Utilities {

// Places the vertices of a grid mesh and builds the mesh, for MeshUtilities::CreateGridMesh. That
// function is generic over the implementing type, so the calls are resolved at compile time.
class IGridMeshGenerator {
public:
    virtual ~IGridMeshGenerator() = default;

    // Prepare room for count vertices.
    virtual void InitializeVertexCount(int count) = 0;
    // Place vertex index: x runs 0..1 across its row, y runs 0..1 from the first row to the last.
    virtual void AddVertex(int index, const Engine::Vector2& normalizedPosition) = 0;
    // Build and return the mesh with this triangle list.
    virtual Engine::Mesh CreateMesh(std::span<const int> triangles) = 0;

protected:
    IGridMeshGenerator() = default;
    IGridMeshGenerator(const IGridMeshGenerator&) = default;
    IGridMeshGenerator& operator=(const IGridMeshGenerator&) = default;
};

} // namespace Utilities
