#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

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
    std::vector<Material::Property<float>> floats;
    std::vector<Material::Property<Color>> colors;
    std::vector<Material::Property<Vector4>> vectors;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
};

} // namespace Engine
