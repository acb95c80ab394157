/*
 * Stores and reads shader values by id; the overloads that take a name turn it into an id through
 * Shader::PropertyId and pass it on, so a name and its id reach the same entry.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"

namespace Engine {

// Looks the name up on each call; a caller that keeps the id can use the id overload directly.
void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyId(name), value);
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) {
    SetColor(Shader::PropertyId(name), value);
}

void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& value) {
    SetVector(Shader::PropertyId(name), value);
}

float MaterialPropertyBlock::GetFloat(int id) const {
    // A missing id reads as 0, so the result alone cannot tell an unset value from a stored 0.
    const float* value = Find(_floats, id);
    return value != nullptr ? *value : 0.0f;
}

Color MaterialPropertyBlock::GetColor(int id) const {
    const Color* value = Find(_colors, id);
    return value != nullptr ? *value : Color::transparentBlack();
}

Vector4 MaterialPropertyBlock::GetVector(int id) const {
    const Vector4* value = Find(_vectors, id);
    return value != nullptr ? *value : Vector4(0.0f);
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyId(name));
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyId(name));
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyId(name));
}

// Afterwards the getters return their zero defaults until values are set again.
void MaterialPropertyBlock::Clear() {
    _floats.clear();
    _colors.clear();
    _vectors.clear();
}

} // namespace Engine
