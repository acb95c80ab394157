/*
 * Each frame hands the water shaders a global lighting normal that points opposite to where this
 * object faces, so turning the object turns the highlight.
 */
#include "game/presentation/WaterHighlightLightingNormalUpdater.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/render/Shader.h"
#include "game/UpdateOrders.h"

ENGINE_REGISTER_COMPONENT(Game::WaterHighlightLightingNormalUpdater, "WaterHighlightLightingNormalUpdater",
                          Game::UpdateOrders::waterHighlight);

namespace Game {

void WaterHighlightLightingNormalUpdater::OnEnable() {
    _highlightLightingNormalId = Engine::Shader::PropertyId("_HighlightLightingNormal");
}

void WaterHighlightLightingNormalUpdater::Update() {
    const Engine::Vector3 forward = transform()->forward();
    // The w of 0 marks a direction rather than a point.
    Engine::Shader::SetGlobalVector(_highlightLightingNormalId, Engine::Vector4(-forward, 0.0f));
}

} // namespace Game
