#pragma once

#include "engine/content/DataAsset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/render/PropertyStore.h"

#include <string>

namespace Engine {

class Shader;

// A shader and the values of its properties; a data asset, so materials are authored in content
// files and shared by renderers:
//   { "shader": "Chute/Water", "floats": [{ "name": "_Glossiness", "value": 0.5 }],
//     "colors": [{ "name": "_Color", "value": [1, 1, 1, 1] }], "vectors": [] }
// The named lists are the material's only storage, so a clone (Clone) carries values set
// at run time too. Ids are resolved after loading and when a value is first set.
class Material : public DataAsset, public PropertyStore<NamedPropertyValue> {
public:
    // A new material, owned by the caller (the engine's rule for assets made in code).
    static Material* Create(Shader* shader);

    Shader* shader() const { return _shader; }
    void SetShader(Shader* shader);

    void Fields(FieldVisitor& visitor) override;
    void OnAfterLoad() override;

private:
    std::string _shaderName;
    Shader* _shader = nullptr;
};

} // namespace Engine
