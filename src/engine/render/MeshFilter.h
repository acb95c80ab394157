#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace Engine {

class Mesh;

// Hands a mesh to the renderer on the same object.
//
// `sharedMesh` may be shared by many filters and is not owned. `mesh()` gives this filter a
// mesh of its own to change: on first use it copies the shared mesh into an instance that the
// filter owns (an empty mesh when there is none), makes the instance the shared mesh and returns
// it; later calls return the same instance. Assigning another shared mesh and calling `mesh()`
// again copies that one into the same instance, so a pointer taken from `mesh()` stays valid for
// the filter's lifetime.
//
// Meshes are not engine objects, so the shared mesh is not a serialised field: a clone of a
// template starts without one, and the component that builds a mesh assigns it when created.
class MeshFilter : public Component {
public:
    MeshFilter();
    ~MeshFilter() override;

    Mesh* sharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(Mesh* mesh) { _sharedMesh = mesh; }
    Mesh* mesh();

private:
    Mesh* _sharedMesh = nullptr;
    std::unique_ptr<Mesh> _instance;
};

} // namespace Engine
