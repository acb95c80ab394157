/*
 * Pushes the authored lists of named values into the process-wide shader globals each time the
 * component is enabled. Nothing here restores the earlier values on disable.
 */
#include "engine/render/ShaderGlobals.h"

#include "engine/content/FieldVisitor.h"
#include "engine/render/Shader.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::ShaderGlobals, "ShaderGlobals");

void ShaderGlobals::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("floats", floats);
    visitor("colors", colors);
    visitor("vectors", vectors);
}

void ShaderGlobals::OnEnable() {
    for (const auto& value : floats) {
        Shader::SetGlobalFloat(value.name, value.value);
    }
    for (const auto& value : colors) {
        // Only this list is converted to linear; a colour stored under vectors is passed on as
        // written.
        Shader::SetGlobalColor(value.name, value.value.linear());
    }
    for (const auto& value : vectors) {
        Shader::SetGlobalVector(value.name, value.value);
    }
}

} // namespace Engine
