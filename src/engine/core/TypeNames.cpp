/*
 * Turns a type_info into a readable class name by demangling it through the C++ ABI, with or
 * without the namespaces.
 */
#include "engine/core/TypeNames.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine::TypeNames {

std::string Full(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free has to release it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string Short(const std::type_info& type) {
    std::string name = Full(type);
    // Template arguments may hold "::" too; cut only before the class's own name.
    const std::size_t open = name.find('<');
    // For "A::B<C::D>" open is 4, the backward search finds the "::" at 1, and "B<C::D>" is left.
    const std::size_t cut = name.rfind("::", open == std::string::npos ? std::string::npos : open);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

} // namespace Engine::TypeNames
