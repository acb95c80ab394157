#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Material;
class MaterialPropertyBlock;
}

namespace Engine::Backend {

// One linked GLSL program and what the renderer sets on it. Its property uniforms (names that
// start with "_") are matched to shader property ids once, at link time, so filling them for a
// draw is a walk over a short list with no string work. A vec4 uniform whose name ends in
// "Linear" ("_ColorLinear") is the property without that ending ("_Color"), an sRGB colour, passed
// on through the sRGB curve: converted once a draw here instead of once a pixel in the shader.
class GlProgram {
public:
    // Where a draw's property values come from, first match wins: the block of the material
    // index, the renderer's block, the material, the globals; then the property's default
    // ("_Color" white, "_OutlineColor" near black, "_OutlineWidth" 0.03, everything else 0).
    struct PropertySources {
        const MaterialPropertyBlock* materialBlock = nullptr;
        const MaterialPropertyBlock* rendererBlock = nullptr;
        const Material* material = nullptr;
    };

    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    ~GlProgram();

    // Compiles and links; on failure `error` is one line naming the program and the stage with
    // the driver's first message, and the program is left empty.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error);

    GLuint handle() const { return _handle; }
    const std::string& name() const { return _name; }
    // -1 when the program has no such uniform.
    GLint Location(const char* uniformName) const;

    void SetProperties(const PropertySources& sources) const;

private:
    struct Property {
        GLint location;
        GLenum type;
        int id;
        float fallback[4];
        // Declared with the ending "Linear": the colour without it, turned linear here.
        bool linear = false;
    };

    std::string _name;
    GLuint _handle = 0;
    std::vector<Property> _properties;
};

} // namespace Engine::Backend
