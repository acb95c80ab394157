#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class MaterialPropertyBlock;

// A shader program, known by name, and the process-wide shader parameters.
//
// Shaders are identities here: a material names one, and the render backend draws it with the
// program of that name. Only registered names exist: the renderer's own programs (ShaderNames)
// are registered from the start, and Find of any other name is null, so a misspelt shader in a
// material is a content error rather than something drawn wrongly. There is one Shader per name
// for the whole process (never freed), and materials that name the same shader compare equal by
// pointer.
//
// Property ids are stable for the whole process: the first PropertyId of a name assigns the
// next id (from 1), later calls return it. Look ids up once, when a component is created; after
// that, setting and reading values by id allocates nothing.
//
// Global values are seen by every material that reads the property and is not overridden by the
// material or a property block.
class Shader {
public:
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // The registered shader of that name; null for an empty or unregistered name.
    static Shader* Find(std::string_view name);
    // Registers a name (once; later calls return the same shader).
    static Shader* Register(std::string_view name);
    // Every registered shader, in the order registered (the built-in ones first).
    static std::span<Shader* const> registered();
    const std::string& name() const { return _name; }

    static int PropertyId(std::string_view name);
    // The name of an id, or an empty string for an id that was never handed out.
    static const std::string& PropertyName(int id);

    static void SetGlobalFloat(int id, float value);
    static void SetGlobalColor(int id, const Color& value);
    static void SetGlobalVector(int id, const Vector4& value);
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalVector(std::string_view name, const Vector4& value);

    // Unset globals read as 0, transparent black and the zero vector.
    static float GetGlobalFloat(int id);
    static Color GetGlobalColor(int id);
    static Vector4 GetGlobalVector(int id);
    static float GetGlobalFloat(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);

    // Every global value set so far (what a backend uploads each frame).
    static const MaterialPropertyBlock& globals();

    // The registry's way of making one (the constructor is private).
    static std::unique_ptr<Shader> Make(std::string_view name);

private:
    explicit Shader(std::string name) : _name(std::move(name)) {}

    std::string _name;
};

} // namespace Engine
