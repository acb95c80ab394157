#pragma once

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/render/Frustum.h"

#include <span>
#include <vector>

namespace Engine {

class Camera;
class Material;
class Mesh;
class MeshRenderer;

// One sub-mesh of one renderer to draw with one material.
struct DrawItem {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    const Material* material;
    int subMesh;
    const Matrix4* localToWorld;
    // Distance of the renderer's bounds centre from the camera, along its view axis.
    float depth;
};

// What a camera sees this frame, in drawing order: the enabled mesh renderers whose world bounds
// meet the camera's frustum, one item per sub-mesh that has a material with a shader, opaque ones
// front to back (so hidden pixels are rejected early) and transparent ones back to front (so
// they blend over what is behind them). A sub-mesh without a material, or beyond the renderer's
// materials, is not drawn. The storage is kept, so building it every frame allocates nothing once
// it has held its largest set.
class RenderQueue {
public:
    void Build(const Camera& camera, float aspect);

    std::span<const DrawItem> opaque() const { return _opaque; }
    std::span<const DrawItem> transparent() const { return _transparent; }
    // Renderers left out this frame because they lie outside the frustum.
    int culledRenderers() const { return _culled; }

    // Whether a material's shader blends over what is behind (drawn in the transparent pass).
    static bool IsTransparent(const Material& material);

private:
    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _transparent;
    int _culled = 0;
};

} // namespace Engine
