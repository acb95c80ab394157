/*
 * Hands the water surface a wave field built from the settings when enabled, or a flat one when
 * there are none, and a flat one again when disabled.
 */
#include "engine/water/SceneWaves.h"

#include "engine/content/FieldVisitor.h"
#include "engine/water/WaterSurface.h"
#include "engine/water/WaveSettings.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::SceneWaves, "SceneWaves");

void SceneWaves::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("_settings", _settings);
}

void SceneWaves::OnEnable() {
    WaterSurface::SetWaves(_settings != nullptr ? WaveField(*_settings) : WaveField());
}

void SceneWaves::OnDisable() {
    WaterSurface::SetWaves(WaveField());
}

} // namespace Engine
