/*
 * Overrides one material's colour on a renderer through its property block, following the palette
 * setting. A single class-wide settings subscription walks the list of enabled instances and calls
 * Apply on each, and enabling an instance calls it too, which catches up on changes made while it
 * was disabled.
 */
#include "game/presentation/HighContrastColor.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/settings/GameSettings.h"

#include <cstddef>

ENGINE_REGISTER_COMPONENT(Game::HighContrastColor, "HighContrastColor");

namespace Game {

void HighContrastColor::Initialize() {
    GameSettings::onChanged.Subscribe<&HighContrastColor::OnSettingChanged>();
}

void HighContrastColor::ShutDown() {
    GameSettings::onChanged.Unsubscribe<&HighContrastColor::OnSettingChanged>();
}

Engine::EnabledList<HighContrastColor>& HighContrastColor::Enabled() {
    // Built on first use, so it is ready whatever the order of static initialisation.
    static Engine::EnabledList<HighContrastColor> colors;
    return colors;
}

void HighContrastColor::OnSettingChanged(GameSetting setting) {
    if (setting != GameSetting::HighContrastPalette) {
        return;
    }
    for (HighContrastColor* color : Enabled().members()) {
        color->Apply();
    }
}

void HighContrastColor::Fields(Engine::FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("_highContrastColor", _highContrastColor);
    visitor("_materialIndex", _materialIndex);
}

void HighContrastColor::OnCreate() {
    _renderer = GetComponent<Engine::MeshRenderer>();
    _colorId = Engine::Shader::PropertyId("_Color");
}

void HighContrastColor::OnEnable() {
    Enabled().Add(this, _enabledSlot);
    Apply();
}

void HighContrastColor::OnDisable() {
    Enabled().Remove(_enabledSlot);
}

void HighContrastColor::Apply() {
    const bool wanted = GameSettings::highContrastPalette();
    // _shown starts false, so with the palette off a fresh instance leaves its renderer untouched.
    if (wanted == _shown || _renderer == nullptr || _materialIndex < 0) {
        return;
    }
    Engine::Color color = _highContrastColor;
    // Going back writes the shared material's own colour into the block instead of removing the
    // entry.
    if (!wanted) {
        const auto& materials = _renderer->sharedMaterials();
        const auto index = static_cast<std::size_t>(_materialIndex);
        // An index past the end counts as no material, and the block is left as it was.
        const Engine::Material* material = index < materials.size() ? materials[index] : nullptr;
        if (material == nullptr) {
            return;
        }
        color = material->GetColor(_colorId);
    }
    // Read first so that anything else the renderer holds for this material survives.
    _renderer->GetPropertyBlock(_block, _materialIndex);
    _block.SetColor(_colorId, color);
    _renderer->SetPropertyBlock(_block, _materialIndex);
    // Set only after the write, so an Apply that returned early is tried again at the next call.
    _shown = wanted;
}

} // namespace Game
