/*
 * Poses a pooled marker and writes its tint into the renderer's property block. OnCreate looks up
 * the transform, the renderer and the id of the colour property once, and UpdateMarker and color()
 * work through them on later calls, so creation has to come first. A marker without a renderer
 * still follows its obstacle but carries no tint.
 */
#include "game/items/UpcomingObstacleMarker.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

ENGINE_REGISTER_COMPONENT(Game::UpcomingObstacleMarker, "UpcomingObstacleMarker");

namespace Game {

void UpcomingObstacleMarker::OnCreate() {
    RecycleableComponent::OnCreate();
    _transform = transform();
    _renderer = GetComponent<Engine::MeshRenderer>();
    _colorNameId = Engine::Shader::PropertyId("_Color");
}

void UpcomingObstacleMarker::UpdateMarker(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                          const Engine::Color& color) {
    _transform->SetPositionAndRotation(position, rotation);
    if (_renderer == nullptr) {
        return;
    }
    // Read first so that anything else the renderer holds for this material survives.
    _renderer->GetPropertyBlock(_propertyBlock, tintedMaterialIndex);
    _propertyBlock.SetColor(_colorNameId, color);
    _renderer->SetPropertyBlock(_propertyBlock, tintedMaterialIndex);
}

Engine::Color UpcomingObstacleMarker::color() const {
    if (_renderer == nullptr) {
        // With no renderer there is no tint to read, so the answer is the same as for a marker not
        // yet tinted.
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    const Engine::MaterialPropertyBlock* block = _renderer->materialPropertyBlock(tintedMaterialIndex);
    return block != nullptr ? block->GetColor(_colorNameId) : Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace Game
