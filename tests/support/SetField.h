#pragma once

#include "engine/content/FieldVisitor.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Testing {

namespace Internal {

// Finds one serialised field by its path through nested records ("_state._range.min") and sets
// it, as loading a content file would. A number sets a float, integer or enumeration field; any
// other value needs a field of exactly its type; a pointer sets a reference (type-checked); a
// std::vector sets a list of any of these.
template <class T> class FieldPathSetter final : public Engine::FieldValueVisitor<FieldPathSetter<T>> {
public:
    FieldPathSetter(const std::string& path, T value) : _path(path), _value(value) {}
    bool found = false;

    template <class U> void AnyValue(const char* n, U& slot) {
        constexpr bool numeric = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> &&
                                 (std::is_same_v<U, float> || std::is_same_v<U, int>);
        if constexpr (std::is_same_v<T, U> || numeric) {
            if (Here(n)) {
                slot = static_cast<U>(_value);
                found = true;
            }
        }
    }
    void Enum(const char* n, const Engine::EnumField& field) override {
        if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T>) {
            if (Here(n)) {
                field.Set(static_cast<std::int64_t>(_value));
                found = true;
            }
        }
    }
    void Record(const char* n, const Engine::RecordField& field) override {
        const std::string outer = _prefix;
        _prefix += std::string(n) + ".";
        if (_path.compare(0, _prefix.size(), _prefix) == 0) {
            field.Visit(*this);
        }
        _prefix = outer;
    }
    void Reference(const char* n, const Engine::ReferenceField& field) override {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
            if (Here(n)) {
                found = field.Set(static_cast<Engine::Object*>(_value));
            }
        }
    }
    // A std::vector value fills a list field element by element, each set as a field of its own.
    void List(const char* n, const Engine::ListField& field) override {
        if constexpr (IsVector<T>::value) {
            if (!Here(n)) {
                return;
            }
            field.Resize(_value.size());
            found = true;
            for (std::size_t i = 0; i < _value.size(); ++i) {
                FieldPathSetter<typename T::value_type> element("element", _value[i]);
                field.VisitElement(i, "element", element);
                found = found && element.found;
            }
        }
    }

private:
    template <class U> struct IsVector : std::false_type {};
    template <class U, class A> struct IsVector<std::vector<U, A>> : std::true_type {};

    bool Here(const char* n) const { return _prefix + n == _path; }

    std::string _path;
    std::string _prefix;
    T _value;
};

} // namespace Internal

// Sets one serialised field of a component, data asset or record through its own field list, as
// a content file would. False when no field of that path and a fitting type exists, so a fixture
// never silently runs on a default.
template <class Target, class T> bool SetField(Target& target, const std::string& path, T value) {
    Internal::FieldPathSetter<T> setter(path, value);
    target.Fields(setter);
    return setter.found;
}

// Sets several fields of one target by path:
//
//   Testing::Tuning tuning(*tube);
//   tuning.Set("_onTrackState._movementStats._velocityRange.min", 6.0f);
template <class Target> class Tuning {
public:
    explicit Tuning(Target& target) : _target(target) {}

    template <class T> bool Set(const std::string& path, T value) { return SetField(_target, path, value); }

private:
    Target& _target;
};

} // namespace Testing
