/*
 * Holds what the render backend draws with: the materials, one value block for the whole renderer
 * and a list of blocks by material index. Enabling and disabling move the renderer in and out of a
 * shared list that the backend walks. Blocks are copied in and out, so editing a fetched block
 * changes nothing until it is set again. An empty block counts as none, and the pointer getters
 * return null for it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/FieldVisitor.h"
#include "engine/render/Material.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer");

EnabledList<MeshRenderer>& MeshRenderer::Enabled() {
    static EnabledList<MeshRenderer> renderers;
    return renderers;
}

void MeshRenderer::OnEnable() {
    Enabled().Add(this, _enabledSlot);
}

void MeshRenderer::OnDisable() {
    Enabled().Remove(_enabledSlot);
}

void MeshRenderer::SetSharedMaterials(std::span<Material* const> materials) {
    _sharedMaterials.assign(materials.begin(), materials.end());
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    if (_sharedMaterials.empty()) {
        _sharedMaterials.push_back(material);
    } else {
        _sharedMaterials.front() = material;
    }
}

void MeshRenderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block = _rendererBlock;
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    _rendererBlock = block;
}

void MeshRenderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
    if (const MaterialPropertyBlock* held = materialPropertyBlock(materialIndex)) {
        block = *held;
    } else {
        // The caller's block may be reused and still hold values from another renderer or index.
        block.Clear();
    }
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(materialIndex);
    if (index >= _materialBlocks.size()) {
        // An index past the end already reads as having no block, so the list need not grow.
        if (block.isEmpty()) {
            return;
        }
        // Skipped indices get empty blocks: setting index 2 in an empty list makes three entries,
        // and 0 and 1 still read as null. Growing may move the blocks, so don't keep pointers from
        // materialPropertyBlock across this call.
        _materialBlocks.resize(index + 1);
    }
    _materialBlocks[index] = block;
}

bool MeshRenderer::HasPropertyBlock() const {
    if (!_rendererBlock.isEmpty()) {
        return true;
    }
    for (const MaterialPropertyBlock& block : _materialBlocks) {
        if (!block.isEmpty()) {
            return true;
        }
    }
    return false;
}

const MaterialPropertyBlock* MeshRenderer::rendererPropertyBlock() const {
    return _rendererBlock.isEmpty() ? nullptr : &_rendererBlock;
}

const MaterialPropertyBlock* MeshRenderer::materialPropertyBlock(int materialIndex) const {
    if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= _materialBlocks.size()) {
        return nullptr;
    }
    const MaterialPropertyBlock& block = _materialBlocks[static_cast<std::size_t>(materialIndex)];
    return block.isEmpty() ? nullptr : &block;
}

void MeshRenderer::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("sharedMaterials", _sharedMaterials);
}

} // namespace Engine
