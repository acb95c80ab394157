/*
 * Writes one value into an object's field by walking the fields the object lists. The target calls
 * the visitor once per field, and the visitor writes where both name and type fit, then remembers
 * that it did.
 */
#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Object.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace Testing {

template <class T> class FieldSetter final : public Engine::FieldVisitor {
public:
    // Keeps the name's pointer, not a copy, so the text must outlive the visit.
    FieldSetter(const char* fieldName, T fieldValue) : _name(fieldName), _value(fieldValue) {}
    bool found = false;

    void Value(const char* n, bool& v) override { Match(n, v); }
    void Value(const char* n, int& v) override { Match(n, v); }
    void Value(const char* n, float& v) override { Match(n, v); }
    void Value(const char* n, std::string& v) override { Match(n, v); }
    void Value(const char* n, Engine::Vector2& v) override { Match(n, v); }
    void Value(const char* n, Engine::Vector3& v) override { Match(n, v); }
    void Value(const char* n, Engine::Vector4& v) override { Match(n, v); }
    void Value(const char* n, Engine::Vector2Int& v) override { Match(n, v); }
    void Value(const char* n, Engine::Vector3Int& v) override { Match(n, v); }
    void Value(const char* n, Engine::Quaternion& v) override { Match(n, v); }
    void Value(const char* n, Engine::Color& v) override { Match(n, v); }
    void Value(const char* n, Engine::Gradient& v) override { Match(n, v); }
    // Enums and lists are passed over, so naming one leaves `found` as it was.
    void Enum(const char*, const Engine::EnumField&) override {}
    // The record's own name is not compared: its fields are matched by their bare names, and the
    // same name in two records is written in both.
    void Record(const char*, const Engine::RecordField& field) override { field.Visit(*this); }
    void Reference(const char* n, const Engine::ReferenceField& field) override {
        if constexpr (std::is_pointer_v<T>) {
            if (std::strcmp(n, _name) == 0) {
                // Set comes first so that it runs even after an earlier match, whose success a
                // refusal here does not erase.
                found = field.Set(static_cast<Engine::Object*>(_value)) || found;
            }
        }
    }
    void List(const char*, const Engine::ListField&) override {}

private:
    // Types must be identical, with no conversion: 2 reaches an int field but not a float one,
    // which needs 2.0f.
    template <class U> void Match(const char* n, U& slot) {
        if constexpr (std::is_same_v<T, U>) {
            if (std::strcmp(n, _name) == 0) {
                slot = _value;
                found = true;
            }
        }
    }

    const char* _name;
    T _value;
};

// Sets one serialised field by name through the component's own field list, as a content file
// would (fields of nested records included). False when no field of that name and type exists.
template <class Target, class T> bool SetField(Target& target, const char* name, T value) {
    FieldSetter<T> setter(name, value);
    target.Fields(setter);
    return setter.found;
}

} // namespace Testing
