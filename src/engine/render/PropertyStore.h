#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Shader.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One shader value of a property block: the property's id (Shader::PropertyId) and its value.
template <class T> struct PropertyValue {
    int id;
    T value;

    static PropertyValue Make(int id, const T& value) { return {id, value}; }
};

// One shader value of a material or of a content file: the value also keeps the property's
// name, which is what a file gives; the id is resolved once the file is read.
template <class T> struct NamedPropertyValue {
    std::string name;
    T value{};
    int id = 0;

    static NamedPropertyValue Make(int id, const T& value) { return {Shader::PropertyName(id), value, id}; }

    void Fields(FieldVisitor& visitor) {
        visitor("name", name);
        visitor("value", value);
    }
};

// Shader values keyed by property id: floats, colours and vectors, each in its own table, so a
// float and a colour may share an id. `Record<T>` is what each table keeps per value
// (PropertyValue or NamedPropertyValue). The tables hold a few entries each, so a linear search
// beats any map and allocates nothing; storage is reused, so setting a property that is already
// present, clearing, and copying into a store that has held as many values before allocate
// nothing either, and one store can be refilled every frame.
template <template <class> class Record> class PropertyStore {
public:
    void SetFloat(int id, float value) { Set(_floats, id, value); }
    void SetColor(int id, const Color& value) { Set(_colors, id, value); }
    void SetVector(int id, const Vector4& value) { Set(_vectors, id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyId(name), value); }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyId(name), value); }
    void SetVector(std::string_view name, const Vector4& value) {
        SetVector(Shader::PropertyId(name), value);
    }

    // Absent properties read as 0, transparent black and the zero vector.
    float GetFloat(int id) const { return ValueOr(FindFloat(id), 0.0f); }
    Color GetColor(int id) const { return ValueOr(FindColor(id), Color::transparentBlack()); }
    Vector4 GetVector(int id) const { return ValueOr(FindVector(id), Vector4(0.0f)); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyId(name)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyId(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyId(name)); }

    // The held value, or null when the store holds none of that kind.
    const float* FindFloat(int id) const { return Find(_floats, id); }
    const Color* FindColor(int id) const { return Find(_colors, id); }
    const Vector4* FindVector(int id) const { return Find(_vectors, id); }

    bool HasFloat(int id) const { return FindFloat(id) != nullptr; }
    bool HasColor(int id) const { return FindColor(id) != nullptr; }
    bool HasVector(int id) const { return FindVector(id) != nullptr; }
    // Whether the store holds a value of any kind for the property.
    bool HasProperty(int id) const { return HasFloat(id) || HasColor(id) || HasVector(id); }

    bool isEmpty() const { return _floats.empty() && _colors.empty() && _vectors.empty(); }
    // Removes every value; the storage is kept.
    void Clear() {
        _floats.clear();
        _colors.clear();
        _vectors.clear();
    }

    // In the order the properties were first set (what a backend uploads).
    std::span<const Record<float>> floats() const { return _floats; }
    std::span<const Record<Color>> colors() const { return _colors; }
    std::span<const Record<Vector4>> vectors() const { return _vectors; }

protected:
    std::vector<Record<float>> _floats;
    std::vector<Record<Color>> _colors;
    std::vector<Record<Vector4>> _vectors;

private:
    template <class T> static void Set(std::vector<Record<T>>& table, int id, const T& value) {
        for (Record<T>& record : table) {
            if (record.id == id) {
                record.value = value;
                return;
            }
        }
        table.push_back(Record<T>::Make(id, value));
    }
    template <class T> static const T* Find(const std::vector<Record<T>>& table, int id) {
        for (const Record<T>& record : table) {
            if (record.id == id) {
                return &record.value;
            }
        }
        return nullptr;
    }
    template <class T> static T ValueOr(const T* value, const T& absent) {
        return value != nullptr ? *value : absent;
    }
};

} // namespace Engine
