#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledList.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <span>
#include <vector>

namespace Engine {

class Material;

// Draws the mesh of the MeshFilter on the same object with its shared materials: material i
// draws sub-mesh i. Materials are shared, not owned; per-renderer values go into property blocks
// instead, one for the whole renderer and one per material index:
//
//   _renderer->GetPropertyBlock(_block, 0);   // a copy of what the renderer holds for material 0
//   _block.SetColor(_colorId, Color::white());
//   _renderer->SetPropertyBlock(_block, 0);   // copied back
//
// Copies go into storage that is kept, so once a block has held its properties, reading and
// writing it every frame allocates nothing. When drawing material i the backend takes a value
// from the block of index i, else the renderer's block, else the material, else the globals.
// Only renderers that are enabled on an active object are drawn.
class MeshRenderer : public Behaviour {
public:
    const std::vector<Material*>& sharedMaterials() const { return _sharedMaterials; }
    void SetSharedMaterials(std::span<Material* const> materials);
    // The first material, or null.
    Material* sharedMaterial() const { return _sharedMaterials.empty() ? nullptr : _sharedMaterials.front(); }
    // Replaces the first material (adds it to an empty list).
    void SetSharedMaterial(Material* material);

    // Fills `block` with a copy of the renderer's block (empty when none was set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // The same for one material index; a negative index reads an empty block and is not written.
    void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    // Whether the renderer or any material index holds a non-empty block.
    bool HasPropertyBlock() const;

    // What the backend draws with: the block set for the renderer, or for a material index
    // (null when none was set, or it was set empty).
    const MaterialPropertyBlock* rendererPropertyBlock() const;
    const MaterialPropertyBlock* materialPropertyBlock(int materialIndex) const;

    // Every enabled renderer, in no particular order (what the render backend walks).
    static std::span<MeshRenderer* const> enabledRenderers() { return Enabled().members(); }

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static EnabledList<MeshRenderer>& Enabled();

    int _enabledSlot = -1;
    std::vector<Material*> _sharedMaterials;
    MaterialPropertyBlock _rendererBlock;
    std::vector<MaterialPropertyBlock> _materialBlocks;
};

} // namespace Engine
