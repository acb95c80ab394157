#pragma once

#include "engine/content/DataAsset.h"
#include "engine/content/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/PropertyTable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Shader;

// A shader and the values of its properties; a data asset, so materials are authored in content
// files and shared by renderers:
//   { "shader": "Chute/Water", "floats": [{ "name": "_Glossiness", "value": 0.5 }],
//     "colors": [{ "name": "_Color", "value": [1, 1, 1, 1] }], "vectors": [] }
// The named lists are the material's only storage, so a clone (Clone) carries values set
// at run time too. Ids are resolved after loading and when a value is first set.
class Material : public DataAsset {
public:
    template <class T> struct Property {
        std::string name;
        T value{};
        int id = 0;

        void Fields(FieldVisitor& visitor) {
            visitor("name", name);
            visitor("value", value);
        }
    };

    // A new material, owned by the caller (the engine's rule for assets made in code).
    static Material* Create(Shader* shader);

    Shader* shader() const { return _shader; }
    void SetShader(Shader* shader);

    void SetFloat(int id, float value) { Set(_floats, id, value); }
    void SetColor(int id, const Color& value) { Set(_colors, id, value); }
    void SetVector(int id, const Vector4& value) { Set(_vectors, id, value); }
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const Color& value);
    void SetVector(std::string_view name, const Vector4& value);

    // Properties without a value read as 0, transparent black and the zero vector.
    float GetFloat(int id) const;
    Color GetColor(int id) const;
    Vector4 GetVector(int id) const;
    // Whether the material holds a value of any kind for the property.
    bool HasProperty(int id) const;
    // The held value, or null when the material holds none of that kind (what a renderer reads).
    const float* FindFloat(int id) const { return Find(_floats, id); }
    const Color* FindColor(int id) const { return Find(_colors, id); }
    const Vector4* FindVector(int id) const { return Find(_vectors, id); }

    std::span<const Property<float>> floats() const { return _floats; }
    std::span<const Property<Color>> colors() const { return _colors; }
    std::span<const Property<Vector4>> vectors() const { return _vectors; }

    void Fields(FieldVisitor& visitor) override;
    void OnAfterLoad() override;

private:
    template <class T> static void Set(std::vector<Property<T>>& table, int id, const T& value) {
        if (T* slot = FindPropertyValue(table, id)) {
            *slot = value;
            return;
        }
        table.push_back({NameOf(id), value, id});
    }
    template <class T> static const T* Find(const std::vector<Property<T>>& table, int id) {
        return FindPropertyValue(table, id);
    }
    static std::string NameOf(int id);

    std::string _shaderName;
    Shader* _shader = nullptr;
    std::vector<Property<float>> _floats;
    std::vector<Property<Color>> _colors;
    std::vector<Property<Vector4>> _vectors;
};

} // namespace Engine
