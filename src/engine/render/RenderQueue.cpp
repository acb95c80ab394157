/*
 * Turns the enabled mesh renderers into two sorted lists of draw items for one camera. Build
 * empties the lists, drops renderers whose world bounds miss the frustum, files the drawable
 * sub-meshes of the rest by IsTransparent, and sorts each list by depth. The items hold plain
 * pointers to renderers, meshes, materials and matrices owned elsewhere, so they are usable only
 * while those objects live.
 */
#include "engine/render/RenderQueue.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderNames.h"

#include <algorithm>

namespace Engine {

bool RenderQueue::IsTransparent(const Material& material) {
    // Looked up once, on the first call. The pointers can be kept because registered shaders are
    // never freed, and later calls just compare addresses.
    static const Shader* const blended[] = {Shader::Find(ShaderNames::transparent), Shader::Find(ShaderNames::particles),
                                            Shader::Find(ShaderNames::wake), Shader::Find(ShaderNames::ui)};
    const Shader* shader = material.shader();
    return std::find(std::begin(blended), std::end(blended), shader) != std::end(blended);
}

void RenderQueue::Build(const Camera& camera, float aspect) {
    _opaque.clear();
    _transparent.clear();
    _culled = 0;

    const Matrix4 view = camera.worldToCameraMatrix();
    const Matrix4 projection =
        Mat::Perspective(camera.FieldOfViewAt(aspect), aspect, camera.nearClipPlane(), camera.farClipPlane());
    // Projection times view takes world points to clip space, which is why each mesh's bounds are
    // brought to world space before the test.
    const Frustum frustum(projection * view);
    const Vector3 eye = camera.transform()->position();
    const Vector3 axis = camera.transform()->forward();

    for (const MeshRenderer* renderer : MeshRenderer::enabledRenderers()) {
        const SceneObject* object = renderer->sceneObject();
        const MeshFilter* filter = object->GetComponent<MeshFilter>();
        const Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
        // Skipped ahead of the frustum test, so renderers with nothing to draw do not add to the
        // culled count.
        if (mesh == nullptr || mesh->vertexCount() == 0 || mesh->triangles().empty()) {
            continue;
        }
        const Matrix4& localToWorld = renderer->transform()->localToWorldMatrix();
        const Bounds world = TransformBounds(localToWorld, mesh->bounds());
        if (!frustum.Intersects(world)) {
            ++_culled;
            continue;
        }
        // Measured along the view axis, not straight to the centre: with the eye at the origin
        // looking along (0, 0, 1), a centre at (3, 0, 4) has depth 4, not 5.
        const float depth = Vec::Dot(world.center - eye, axis);
        const auto& materials = renderer->sharedMaterials();
        // Three sub-meshes with two materials give 2 items at most; surplus materials are ignored
        // likewise.
        const int count = std::min(mesh->subMeshCount(), static_cast<int>(materials.size()));
        for (int i = 0; i < count; ++i) {
            const Material* material = materials[static_cast<std::size_t>(i)];
            if (material == nullptr || material->shader() == nullptr || mesh->subMeshIndexCount(i) == 0) {
                continue;
            }
            const DrawItem item{renderer, mesh, material, i, &localToWorld, depth};
            (IsTransparent(*material) ? _transparent : _opaque).push_back(item);
        }
    }
    // Equal depths come out in no promised order, and the sub-meshes of one renderer share a
    // depth.
    std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::sort(_transparent.begin(), _transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

} // namespace Engine
