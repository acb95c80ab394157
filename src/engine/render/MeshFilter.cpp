/*
 * Gives a filter its own editable copy of the shared mesh, made on request.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(MeshFilter, "MeshFilter");

MeshFilter::MeshFilter() = default;
// Defined where Mesh is a complete type, because the unique_ptr needs that to delete the instance.
MeshFilter::~MeshFilter() = default;

Mesh* MeshFilter::mesh() {
    if (_instance != nullptr && _sharedMesh == _instance.get()) {
        return _instance.get();
    }
    if (_instance == nullptr) {
        _instance = _sharedMesh != nullptr ? std::make_unique<Mesh>(*_sharedMesh) : std::make_unique<Mesh>();
    } else if (_sharedMesh != nullptr) {
        *_instance = *_sharedMesh;
    } else {
        _instance->Clear();
    }
    _sharedMesh = _instance.get();
    return _instance.get();
}

} // namespace Engine
