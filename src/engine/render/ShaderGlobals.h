#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/PropertyStore.h"

#include <vector>

namespace Engine {

// Sets global shader values when enabled, for scenes whose look is fixed (test scenes, menus);
// the game's colour schemes set theirs in code. Colours are authored in gamma space and set
// linear, as the colour schemes do:
//   { "type": "ShaderGlobals", "fields": {
//       "floats": [{ "name": "_FogDensity", "value": 0.02 }],
//       "colors": [{ "name": "_FogColor", "value": [0.7, 0.8, 0.9, 1] }], "vectors": [] } }
class ShaderGlobals : public Behaviour {
public:
    std::vector<NamedPropertyValue<float>> floats;
    std::vector<NamedPropertyValue<Color>> colors;
    std::vector<NamedPropertyValue<Vector4>> vectors;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
};

} // namespace Engine
