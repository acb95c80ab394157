#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Testing {

// A value for one serialised field, as a content file would hold it: a number, a reference, a
// list or a record of named values.
struct FieldValue {
    enum class Kind { Number, Reference, List, Record };
    Kind kind = Kind::Number;
    float number = 0.0f;
    Engine::Object* object = nullptr;
    std::vector<FieldValue> items;
    std::vector<std::string> names;

    FieldValue(float value) : number(value) {}
    FieldValue(Engine::Object* value) : kind(Kind::Reference), object(value) {}
    FieldValue(std::nullptr_t) : kind(Kind::Reference) {}

    static FieldValue List(std::vector<FieldValue> values) {
        FieldValue list(0.0f);
        list.kind = Kind::List;
        list.items = std::move(values);
        return list;
    }
    static FieldValue Record(std::vector<std::pair<std::string, FieldValue>> fields) {
        FieldValue record(0.0f);
        record.kind = Kind::Record;
        for (auto& field : fields) {
            record.names.push_back(field.first);
            record.items.push_back(std::move(field.second));
        }
        return record;
    }
};

// Sets serialised fields by name through the target's own field list, the way loading content
// does (references are type-checked by the field). Throws when a named field is not met or a
// reference is refused, so a misspelt name fails the test instead of going unnoticed.
class FieldAssigner final : public Engine::FieldValueVisitor<FieldAssigner> {
public:
    explicit FieldAssigner(const FieldValue& record) : _record(record), _taken(record.names.size(), false) {}

    void Check() const {
        for (std::size_t i = 0; i < _taken.size(); ++i) {
            if (!_taken[i]) {
                throw std::logic_error("no field named " + _record.names[i]);
            }
        }
    }

    // Numbers set float and integer fields; other value kinds are left alone.
    template <class T> void AnyValue(const char* name, T& value) {
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) {
            if (const FieldValue* found = Find(name, FieldValue::Kind::Number)) {
                value = static_cast<T>(found->number);
            }
        }
    }
    void Enum(const char*, const Engine::EnumField&) override {}
    void Record(const char* name, const Engine::RecordField& field) override {
        if (const FieldValue* found = Find(name, FieldValue::Kind::Record)) {
            FieldAssigner inner(*found);
            field.Visit(inner);
            inner.Check();
        }
    }
    void Reference(const char* name, const Engine::ReferenceField& field) override {
        if (const FieldValue* found = Find(name, FieldValue::Kind::Reference)) {
            if (!field.Set(found->object)) {
                throw std::logic_error(std::string("reference of the wrong type for ") + name);
            }
        }
    }
    void List(const char* name, const Engine::ListField& field) override {
        const FieldValue* found = Find(name, FieldValue::Kind::List);
        if (found == nullptr) {
            return;
        }
        field.Resize(found->items.size());
        for (std::size_t i = 0; i < found->items.size(); ++i) {
            // Each element is visited under the list's name.
            const FieldValue element = FieldValue::Record({{name, found->items[i]}});
            FieldAssigner inner(element);
            field.VisitElement(i, name, inner);
            inner.Check();
        }
    }

private:
    const FieldValue* Find(const char* name, FieldValue::Kind kind) {
        for (std::size_t i = 0; i < _record.names.size(); ++i) {
            if (_record.names[i] == name && _record.items[i].kind == kind) {
                _taken[i] = true;
                return &_record.items[i];
            }
        }
        return nullptr;
    }

    const FieldValue& _record;
    std::vector<bool> _taken;
};

// Sets the fields of `target` (a component or data asset) from `fields`.
template <class Target>
void AssignFields(Target& target, std::vector<std::pair<std::string, FieldValue>> fields) {
    const FieldValue record = FieldValue::Record(std::move(fields));
    FieldAssigner assigner(record);
    target.Fields(assigner);
    assigner.Check();
}

} // namespace Testing
