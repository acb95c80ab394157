/*
 * Keeps a second mesh in the tube's current shape by copying the displacement's working vertices
 * and normals whenever the tube runs its update listeners. Its listener order must place it after
 * the displacement, or it would show the previous frame's shape. Triangles are copied at creation
 * at most, so both meshes need the same vertex layout.
 */
#include "game/body/TubeOutline.h"

#include "engine/core/ComponentType.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/UpdateOrders.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/body/TubeDisplacement.h"

ENGINE_REGISTER_COMPONENT(Game::TubeOutline, "TubeOutline");

namespace Game {

void TubeOutline::OnCreate() {
    _tube = GetComponentInParent<PlayerCharacterTube>();
    _displacement = GetComponentInParent<TubeDisplacement>();
    if (auto* filter = GetComponent<Engine::MeshFilter>()) {
        _mesh = filter->mesh();
    }
    // Without a mesh of its own the outline starts as a copy of the tube's (triangles included).
    if (_mesh != nullptr && _mesh->vertexCount() == 0 && _displacement != nullptr &&
        _displacement->mesh() != nullptr) {
        *_mesh = *_displacement->mesh();
    }
}

void TubeOutline::OnEnable() {
    // UpdateVertices uses the displacement and the mesh unchecked, so it must not be registered
    // when either is missing.
    if (_tube == nullptr || _displacement == nullptr || _mesh == nullptr) {
        return;
    }
    _tubeLink.Listen(*_tube);
    _tube->AddUpdateListener<&TubeOutline::UpdateVertices>(this, TubeListenerOrders::outline);
}

void TubeOutline::OnDisable() {
    _tubeLink.Stop(*this);
}

void TubeOutline::UpdateVertices() {
    _mesh->SetVertices(_displacement->vertices());
    _mesh->SetNormals(_displacement->normals());
    _mesh->RecalculateBounds();
}

} // namespace Game
