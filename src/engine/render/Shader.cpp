/*
 * Keeps the process-wide tables behind Shader's static functions: property names and their ids,
 * the registered shaders, and the global values. Each table is built inside a function on first
 * use, so it is ready even when another file's static initialisation asks for it. The global
 * setters and getters that take a name go through PropertyId first and then work by id.
 */
#include "engine/render/Shader.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ShaderNames.h"

#include <map>
#include <memory>
#include <vector>

namespace Engine {
namespace {

struct PropertyRegistry {
    // The transparent comparator std::less<> lets a string_view be looked up without building a
    // std::string.
    std::map<std::string, int, std::less<>> ids;
    // names[id - 1]
    std::vector<std::string> names;
};

PropertyRegistry& Properties() {
    static PropertyRegistry registry;
    return registry;
}

struct ShaderRegistry {
    // Owns the shaders. Each sits in its own heap allocation, so its address stays fixed as the
    // map and the list grow, and materials can be compared by shader pointer.
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> byName;
    std::vector<Shader*> inOrder;

    // Returns the existing shader for a known name, so inOrder receives each shader once.
    Shader* Add(std::string_view name) {
        auto found = byName.find(name);
        if (found == byName.end()) {
            found = byName.emplace(std::string(name), Shader::Make(name)).first;
            inOrder.push_back(found->second.get());
        }
        return found->second.get();
    }
};

// The built-in programs are in it before anyone can ask for a shader.
ShaderRegistry& Shaders() {
    // Filled before the static is initialised, so no caller sees it partly built; Add is called on
    // the local object because calling Shaders() here would re-enter its own initialisation.
    static ShaderRegistry registry = [] {
        ShaderRegistry made;
        for (std::string_view name : ShaderNames::all) {
            made.Add(name);
        }
        return made;
    }();
    return registry;
}

MaterialPropertyBlock& Globals() {
    static MaterialPropertyBlock globals;
    return globals;
}

} // namespace

// Looks up without adding, unlike Register, so a wrong name stays null.
Shader* Shader::Find(std::string_view name) {
    auto& shaders = Shaders().byName;
    auto found = shaders.find(name);
    return found != shaders.end() ? found->second.get() : nullptr;
}

Shader* Shader::Register(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    return Shaders().Add(name);
}

std::span<Shader* const> Shader::registered() {
    // The span views a vector that Register can grow, so take it afresh after registering a new
    // name.
    return Shaders().inOrder;
}

std::unique_ptr<Shader> Shader::Make(std::string_view name) {
    return std::unique_ptr<Shader>(new Shader(std::string(name)));
}

int Shader::PropertyId(std::string_view name) {
    PropertyRegistry& registry = Properties();
    auto found = registry.ids.find(name);
    if (found != registry.ids.end()) {
        return found->second;
    }
    // The name goes in first, so the new size is its id: with two names held, the third gets id 3
    // and sits at names[2], where PropertyName looks for it.
    registry.names.emplace_back(name);
    const int id = static_cast<int>(registry.names.size());
    registry.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const auto& names = Properties().names;
    // Id 0 is refused too, since ids start at 1 and 0 is what an unresolved NamedPropertyValue
    // holds.
    if (id < 1 || id > static_cast<int>(names.size())) {
        return none;
    }
    // Refers into a vector that grows, so copy the string, as NamedPropertyValue::Make does,
    // before a new name is given an id.
    return names[static_cast<std::size_t>(id - 1)];
}

void Shader::SetGlobalFloat(int id, float value) {
    Globals().SetFloat(id, value);
}

void Shader::SetGlobalColor(int id, const Color& value) {
    Globals().SetColor(id, value);
}

void Shader::SetGlobalVector(int id, const Vector4& value) {
    Globals().SetVector(id, value);
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    Globals().SetFloat(PropertyId(name), value);
}

void Shader::SetGlobalColor(std::string_view name, const Color& value) {
    Globals().SetColor(PropertyId(name), value);
}

void Shader::SetGlobalVector(std::string_view name, const Vector4& value) {
    Globals().SetVector(PropertyId(name), value);
}

float Shader::GetGlobalFloat(int id) {
    return Globals().GetFloat(id);
}

Color Shader::GetGlobalColor(int id) {
    return Globals().GetColor(id);
}

Vector4 Shader::GetGlobalVector(int id) {
    return Globals().GetVector(id);
}

// Reading by a name not seen before also assigns it an id, though it stores no value.
float Shader::GetGlobalFloat(std::string_view name) {
    return Globals().GetFloat(PropertyId(name));
}

Color Shader::GetGlobalColor(std::string_view name) {
    return Globals().GetColor(PropertyId(name));
}

Vector4 Shader::GetGlobalVector(std::string_view name) {
    return Globals().GetVector(PropertyId(name));
}

const MaterialPropertyBlock& Shader::globals() {
    return Globals();
}

} // namespace Engine
