#pragma once

#include <string>
#include <typeinfo>

namespace Engine::TypeNames {

// The class name as written in C++, with its namespaces ("Engine::Transform"): the name a type
// descriptor carries until it is registered under its content name.
std::string Full(const std::type_info& type);

// The class name without its namespaces ("Engine::Transform" -> "Transform"), for messages.
std::string Short(const std::type_info& type);

} // namespace Engine::TypeNames
