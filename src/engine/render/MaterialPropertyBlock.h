#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/PropertyTable.h"

#include <span>
#include <string_view>
#include <vector>

namespace Engine {

// Shader values keyed by property id (Shader::PropertyId): floats, colours and vectors, each in
// its own table, so a float and a colour may share an id. Values override those of a material
// when a renderer draws with the block. Storage is reused: setting a property that is already
// present, clearing, and copying into a block that has held as many values before allocate
// nothing, so one block can be refilled every frame.
//
//   renderer->GetPropertyBlock(_block, 1);
//   _block.SetColor(_colorId, color);
//   renderer->SetPropertyBlock(_block, 1);
class MaterialPropertyBlock {
public:
    template <class T> struct Property {
        int id;
        T value;
    };

    void SetFloat(int id, float value) { Set(_floats, id, value); }
    void SetColor(int id, const Color& value) { Set(_colors, id, value); }
    void SetVector(int id, const Vector4& value) { Set(_vectors, id, value); }
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const Color& value);
    void SetVector(std::string_view name, const Vector4& value);

    // Absent properties read as 0, transparent black and the zero vector.
    float GetFloat(int id) const;
    Color GetColor(int id) const;
    Vector4 GetVector(int id) const;
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;

    bool HasFloat(int id) const { return Find(_floats, id) != nullptr; }
    bool HasColor(int id) const { return Find(_colors, id) != nullptr; }
    bool HasVector(int id) const { return Find(_vectors, id) != nullptr; }

    bool isEmpty() const { return _floats.empty() && _colors.empty() && _vectors.empty(); }
    // Removes every value; the storage is kept.
    void Clear();

    // In the order the properties were first set (what a backend uploads).
    std::span<const Property<float>> floats() const { return _floats; }
    std::span<const Property<Color>> colors() const { return _colors; }
    std::span<const Property<Vector4>> vectors() const { return _vectors; }

private:
    template <class T> static void Set(std::vector<Property<T>>& table, int id, const T& value) {
        if (T* slot = FindPropertyValue(table, id)) {
            *slot = value;
            return;
        }
        table.push_back({id, value});
    }
    template <class T> static const T* Find(const std::vector<Property<T>>& table, int id) {
        return FindPropertyValue(table, id);
    }

    std::vector<Property<float>> _floats;
    std::vector<Property<Color>> _colors;
    std::vector<Property<Vector4>> _vectors;
};

} // namespace Engine
