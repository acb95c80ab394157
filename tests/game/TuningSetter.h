/*
 * Writes a single field of an object by running the object's own field listing with a visitor that
 * compares paths. Each Set call builds a fresh visitor and passes it to the target's Fields; the
 * visitor rebuilds the dotted path as it descends through records and assigns where path and type
 * both agree. The outcome comes back through its found flag. The target is held by reference, so
 * it must outlive the Tuning.
 */
#pragma once

#include "engine/content/FieldVisitor.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace Testing {

// Sets serialised fields by their path through nested records, as a content file would:
//
//   Testing::Tuning tuning(*tube);
//   tuning.Set("_onTrackState._movementStats._velocityRange.min", 6.0f);
//
// Set returns false (and the test should fail) when no field of that path and type exists, so a
// fixture never silently runs on a default.
template <class Target> class Tuning {
public:
    explicit Tuning(Target& target) : _target(target) {}

    template <class T> bool Set(const std::string& path, T value) {
        // T is deduced from the argument and nothing is converted: 6.0f reaches a float field,
        // while 6 or 6.0 leaves it untouched and gives false.
        Setter<T> setter(path, value);
        _target.Fields(setter);
        return setter.found;
    }

private:
    template <class T> class Setter final : public Engine::FieldVisitor {
    public:
        Setter(const std::string& path, T value) : _path(path), _value(value) {}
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
        // An enum field needs an enum value, so a plain int is not accepted; which enum T is goes
        // unchecked.
        void Enum(const char* n, const Engine::EnumField& field) override {
            if constexpr (std::is_enum_v<T>) {
                if (Here(n)) {
                    field.Set(static_cast<std::int64_t>(_value));
                    found = true;
                }
            }
        }
        // Enters only records on the way to the path. For "_a.min", the record "_a" makes the
        // prefix "_a." and is visited; the trailing dot keeps a record "_a" from matching
        // "_ab.min". Restoring the prefix afterwards lets sibling records start from the same
        // level.
        void Record(const char* n, const Engine::RecordField& field) override {
            const std::string outer = _prefix;
            _prefix += std::string(n) + ".";
            if (_path.compare(0, _prefix.size(), _prefix) == 0) {
                field.Visit(*this);
            }
            _prefix = outer;
        }
        // The field has the last word: found takes its answer, so a refused object counts as not
        // set. A bare nullptr is not of pointer type and matches nothing; pass a typed null
        // pointer instead.
        void Reference(const char* n, const Engine::ReferenceField& field) override {
            if constexpr (std::is_pointer_v<T>) {
                if (Here(n)) {
                    found = field.Set(static_cast<Engine::Object*>(_value));
                }
            }
        }
        // List elements cannot be reached, so a path into a list gives false.
        void List(const char*, const Engine::ListField&) override {}

    private:
        bool Here(const char* n) const { return _prefix + n == _path; }
        template <class U> void Match(const char* n, U& slot) {
            // Decided at compile time, because the assignment would not compile for most pairs of
            // T and U.
            if constexpr (std::is_same_v<T, U>) {
                if (Here(n)) {
                    slot = _value;
                    found = true;
                }
            }
        }

        std::string _path;
        std::string _prefix;
        T _value;
    };

    Target& _target;
};

} // namespace Testing
