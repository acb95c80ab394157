/*
 * Compiles and links a shader program, then feeds its property uniforms from several sources.
 * Build runs CompileStage for both stages, links them and goes through the active uniforms,
 * keeping the property ones in _properties with location, id and fallback. SetProperties walks
 * that list and sends a value for each entry with glUniform calls, which act on the program in
 * use, so glUseProgram has to come first. The object owns its GL program: a move hands the handle
 * over and leaves 0 behind.
 */
#include "engine/backend/GlProgram.h"

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

#include <cstring>
#include <utility>

namespace Engine::Backend {
namespace {

// The driver's log cut to its first non-empty line, so an error stays one line.
std::string FirstLine(const std::string& log) {
    // Each round looks at one line and steps past its break: two line breaks followed by "bad"
    // give two empty lines, then "bad". An empty log, or one of line breaks alone, ends at the
    // fixed text.
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = log.size();
        }
        if (end > start) {
            return log.substr(start, end - start);
        }
        start = end + 1;
    }
    return "no message from the driver";
}

// Returns 0 on failure, with log set and the shader object already deleted, so the caller only has
// to free what it made before.
GLuint CompileStage(GLenum stage, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) {
        return shader;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one character is kept, so a reported length of 0 still leaves the driver room for
    // the terminator.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    // Going through c_str drops the terminator and whatever the buffer holds behind it.
    log = FirstLine(text.c_str());
    glDeleteShader(shader);
    return 0;
}

// Clears all four components first; a float property later reads its default from out[0] alone,
// which is why _OutlineWidth sets just that one.
void FallbackOf(const std::string& name, float (&out)[4]) {
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    if (name == "_Color") {
        out[0] = out[1] = out[2] = out[3] = 1.0f;
    } else if (name == "_OutlineColor") {
        out[0] = out[1] = 0.04f;
        out[2] = 0.06f;
        out[3] = 1.0f;
    } else if (name == "_OutlineWidth") {
        out[0] = 0.03f;
    }
}

} // namespace

// The exchange leaves the source with handle 0, so its destructor does not delete the program that
// now belongs here.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : _name(std::move(other._name)), _handle(std::exchange(other._handle, 0)), _properties(std::move(other._properties)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this test a self-move would delete the very program it is meant to keep.
    if (this != &other) {
        if (_handle != 0) {
            glDeleteProgram(_handle);
        }
        _name = std::move(other._name);
        _handle = std::exchange(other._handle, 0);
        _properties = std::move(other._properties);
    }
    return *this;
}

GlProgram::~GlProgram() {
    if (_handle != 0) {
        glDeleteProgram(_handle);
    }
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    _name = std::string(name);
    std::string log;
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, log);
    if (vertex == 0) {
        error = "shader " + _name + ": the vertex stage does not compile: " + log;
        return false;
    }
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (fragment == 0) {
        // The vertex stage did compile, so it has to be freed on this way out.
        glDeleteShader(vertex);
        error = "shader " + _name + ": the fragment stage does not compile: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL only flags an attached shader for deletion and frees it along with the program, so the
    // handles can go now whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        glDeleteProgram(program);
        error = "shader " + _name + ": does not link: " + FirstLine(text.c_str());
        return false;
    }
    _handle = program;

    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    char uniformName[128];
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof uniformName, &length, &size, &type, uniformName);
        // Names without the leading underscore are left to callers, who find them through
        // Location; types such as samplers and matrices are passed over as well.
        if (uniformName[0] != '_' || (type != GL_FLOAT && type != GL_FLOAT_VEC4)) {
            continue;
        }
        std::string propertyName(uniformName, static_cast<std::size_t>(length));
        constexpr std::string_view linearEnding = "Linear";
        // The size test asks for more than 7 characters, so something besides the underscore
        // remains: "_ColorLinear" has 12 and is cut to the 6 of "_Color", while "_Linear" has
        // exactly 7 and keeps its name.
        const bool linear = type == GL_FLOAT_VEC4 && propertyName.size() > linearEnding.size() + 1 &&
                            propertyName.ends_with(linearEnding);
        if (linear) {
            propertyName.resize(propertyName.size() - linearEnding.size());
        }
        // The location needs the name as the shader declares it, the id and the fallback need the
        // shortened one; so "_ColorLinear" starts out white like "_Color".
        Property property{glGetUniformLocation(program, uniformName), type, Shader::PropertyId(propertyName), {}, linear};
        FallbackOf(propertyName, property.fallback);
        _properties.push_back(property);
    }
    return true;
}

GLint GlProgram::Location(const char* uniformName) const {
    return glGetUniformLocation(_handle, uniformName);
}

void GlProgram::SetProperties(const PropertySources& sources) const {
    const MaterialPropertyBlock& globals = Shader::globals();
    for (const Property& property : _properties) {
        if (property.type == GL_FLOAT) {
            float value = property.fallback[0];
            if (sources.materialBlock != nullptr && sources.materialBlock->HasFloat(property.id)) {
                value = sources.materialBlock->GetFloat(property.id);
            } else if (sources.rendererBlock != nullptr && sources.rendererBlock->HasFloat(property.id)) {
                value = sources.rendererBlock->GetFloat(property.id);
            } else if (const float* held = sources.material != nullptr ? sources.material->FindFloat(property.id)
                                                                       : nullptr) {
                value = *held;
            } else if (globals.HasFloat(property.id)) {
                value = globals.GetFloat(property.id);
            }
            glUniform1f(property.location, value);
            continue;
        }
        // A vec4 is a colour or a vector, whichever the source holds (colours first).
        Vector4 value(property.fallback[0], property.fallback[1], property.fallback[2], property.fallback[3]);
        auto fromBlock = [&property, &value](const MaterialPropertyBlock* block) {
            if (block == nullptr) {
                return false;
            }
            if (block->HasColor(property.id)) {
                const Color color = block->GetColor(property.id);
                value = Vector4(color.r, color.g, color.b, color.a);
                return true;
            }
            if (block->HasVector(property.id)) {
                value = block->GetVector(property.id);
                return true;
            }
            return false;
        };
        // The short circuit keeps the order: once the material index's block has written value,
        // the renderer's block is not asked and cannot overwrite it.
        if (!fromBlock(sources.materialBlock) && !fromBlock(sources.rendererBlock)) {
            const Color* color = sources.material != nullptr ? sources.material->FindColor(property.id) : nullptr;
            const Vector4* vector = sources.material != nullptr ? sources.material->FindVector(property.id) : nullptr;
            if (color != nullptr) {
                value = Vector4(color->r, color->g, color->b, color->a);
            } else if (vector != nullptr) {
                value = *vector;
            } else {
                // The result can be ignored, because value still holds the fallback when the
                // globals have neither a colour nor a vector.
                fromBlock(&globals);
            }
        }
        if (property.linear) {
            // Runs after the source is chosen, so a vector, a global or the fallback is converted
            // just like a material's colour. The alpha in w passes unchanged.
            value = Vector4(GammaToLinearSpace(value.x), GammaToLinearSpace(value.y), GammaToLinearSpace(value.z), value.w);
        }
        glUniform4f(property.location, value.x, value.y, value.z, value.w);
    }
}

} // namespace Engine::Backend
