#pragma once

#include "engine/core/Log.h"
#include "engine/core/TypeNames.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Engine {

// The descriptor of class T in a family of classes that content makes by name (components, data
// assets): named after the C++ class until it is registered, made with `new T()` when T can be.
// Each family's descriptor has `name` and `Base* (*create)()`.
template <class Descriptor, class Base, class T> Descriptor DescribeClass() {
    static_assert(std::is_base_of_v<Base, T>);
    Descriptor made;
    made.name = TypeNames::Full(typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        made.create = []() -> Base* { return new T(); };
    }
    return made;
}

// The descriptors of one family by the names content files use. A family's descriptor names the
// family for messages (`static constexpr const char* family = "Component type";`).
template <class Descriptor> class TypeRegistry {
public:
    static const Descriptor* Find(std::string_view name) {
        auto& entries = Entries();
        auto found = entries.find(name);
        return found != entries.end() ? found->second : nullptr;
    }

protected:
    // The descriptor takes the name; a name another descriptor holds already is refused with an
    // error.
    static bool Add(Descriptor& type, std::string_view name) {
        auto& entries = Entries();
        auto found = entries.find(name);
        if (found != entries.end() && found->second != &type) {
            Log::Error(std::string(Descriptor::family) + " name registered twice: " + std::string(name));
            return false;
        }
        type.name = std::string(name);
        entries[type.name] = &type;
        return true;
    }

private:
    static std::map<std::string, Descriptor*, std::less<>>& Entries() {
        static std::map<std::string, Descriptor*, std::less<>> entries;
        return entries;
    }
};

} // namespace Engine
