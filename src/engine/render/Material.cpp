/*
 * Keeps a material's shader pointer in step with the shader name that its fields carry: SetShader
 * derives the name from the pointer, and OnAfterLoad finds the pointer and the property ids from
 * the names.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"

#include <stdexcept>

namespace Engine {

ENGINE_REGISTER_ASSET(Material, "Material");

Material* Material::Create(Shader* shader) {
    Material* material = CreateInstance<Material>();
    material->SetShader(shader);
    return material;
}

void Material::SetShader(Shader* shader) {
    _shader = shader;
    // Must change with the pointer, because OnAfterLoad looks the shader up by this name and would
    // otherwise bring back the previous one.
    _shaderName = shader != nullptr ? shader->name() : std::string();
}

void Material::Fields(FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("shader", _shaderName);
    visitor("floats", _floats);
    visitor("colors", _colors);
    visitor("vectors", _vectors);
}

void Material::OnAfterLoad() {
    _shader = Shader::Find(_shaderName);
    // A material that names no shader is accepted; only a name that finds nothing throws.
    if (_shader == nullptr && !_shaderName.empty()) {
        // The loader turns this into the file's one content-error line.
        std::string known;
        for (const Shader* shader : Shader::registered()) {
            known += known.empty() ? "" : ", ";
            known += shader->name();
        }
        std::string problem = "field \"shader\": \"";
        problem += _shaderName;
        problem += "\" is not a registered shader (known: " + known + ")";
        throw std::runtime_error(problem);
    }
    // Fields carries names, so each entry gets the id of its name here.
    auto resolve = [](auto& table) {
        for (auto& property : table) {
            property.id = Shader::PropertyId(property.name);
        }
    };
    resolve(_floats);
    resolve(_colors);
    resolve(_vectors);
}

} // namespace Engine
