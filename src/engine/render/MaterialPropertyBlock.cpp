/*
 * Gives property blocks their access by name: the name becomes an id through Shader::PropertyToID,
 * then the call goes on to the overload taking an id. A read searches the table of its own kind
 * alone, so an id set just as a float still reads as transparent black through GetColor.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"

namespace Engine {

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) {
    SetColor(Shader::PropertyToID(name), value);
}

void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& value) {
    SetVector(Shader::PropertyToID(name), value);
}

float MaterialPropertyBlock::GetFloat(int id) const {
    const float* value = Find(_floats, id);
    // A property set to 0 gives the same result as an absent one; HasFloat tells them apart.
    return value != nullptr ? *value : 0.0f;
}

Color MaterialPropertyBlock::GetColor(int id) const {
    const Color* value = Find(_colors, id);
    return value != nullptr ? *value : Color::clear();
}

Vector4 MaterialPropertyBlock::GetVector(int id) const {
    const Vector4* value = Find(_vectors, id);
    return value != nullptr ? *value : Vector4(0.0f);
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyToID(name));
}

void MaterialPropertyBlock::Clear() {
    _floats.clear();
    _colors.clear();
    _vectors.clear();
}

} // namespace Engine
