#pragma once

#include <string>
#include <typeinfo>

namespace Engine::TypeNames {

// The class name without its namespaces ("Engine::Transform" -> "Transform"), for messages.
std::string Short(const std::type_info& type);

} // namespace Engine::TypeNames
