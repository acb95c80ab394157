#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

class WaveSettings;

// Gives the scene's water its waves: while enabled, the water-surface package samples and the
// water shader draws `_settings` (from the start of the next water phase). Disabling it, or
// leaving `_settings` empty, makes the water flat again.
//
//   { "type": "SceneWaves", "fields": { "_settings": { "asset": "data/water/Waves.json" } } }
class SceneWaves : public Behaviour {
public:
    const WaveSettings* settings() const { return _settings; }

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    WaveSettings* _settings = nullptr;
};

} // namespace Engine
