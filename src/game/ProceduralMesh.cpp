/*
 * Generates one primitive mesh from the authored shape values when the object is created and hands
 * it to the mesh filter beside it.
 */
#include "game/ProceduralMesh.h"

#include "engine/content/EnumNames.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/render/MeshFilter.h"
#include "utilities/PrimitiveMeshes.h"

ENGINE_REGISTER_COMPONENT(Game::ProceduralMesh, "ProceduralMesh");
// A new shape needs an entry here and a case in OnCreate; without the case its mesh would stay as
// constructed.
ENGINE_ENUM_NAMES(Game::ProceduralMesh::Shape, {{"Torus", Game::ProceduralMesh::Shape::Torus},
                                                {"Sphere", Game::ProceduralMesh::Shape::Sphere},
                                                {"Capsule", Game::ProceduralMesh::Shape::Capsule},
                                                {"Box", Game::ProceduralMesh::Shape::Box}});

namespace Game {

void ProceduralMesh::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_shape", _shape);
    visitor("_radius", _radius);
    visitor("_innerRadius", _innerRadius);
    visitor("_height", _height);
    visitor("_size", _size);
    visitor("_segments", _segments);
    visitor("_rings", _rings);
}

void ProceduralMesh::OnCreate() {
    using Utilities::PrimitiveMeshes;
    // Argument order differs: Torus takes segments before rings, Sphere and Capsule take rings
    // first. All four are plain numbers, so a swap would compile unnoticed.
    switch (_shape) {
    case Shape::Torus: PrimitiveMeshes::Torus(_mesh, _radius, _innerRadius, _segments, _rings); break;
    case Shape::Sphere: PrimitiveMeshes::Sphere(_mesh, _radius, _rings, _segments); break;
    case Shape::Capsule: PrimitiveMeshes::Capsule(_mesh, _radius, _height, _rings, _segments); break;
    case Shape::Box: PrimitiveMeshes::Box(_mesh, _size); break;
    }
    // The filter is optional: without one the mesh is still built and available through mesh().
    if (auto* filter = GetComponent<Engine::MeshFilter>()) {
        filter->SetSharedMesh(&_mesh);
    }
}

} // namespace Game
