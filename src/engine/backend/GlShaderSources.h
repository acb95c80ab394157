#pragma once

#include <span>
#include <string_view>

namespace Engine::Backend {

// The GLSL ES 3.00 text of one program.
struct GlShaderSource {
    std::string_view name;
    const char* vertex;
    const char* fragment;
};

// Every program the renderer draws with: the registered shaders (ShaderNames) and the sky
// background. Uniforms whose names start with "_" are shader properties, filled from the draw's
// property block, the renderer's block, the material and the globals, in that order; those
// starting with "u_" are the renderer's own (matrices, camera, light, time).
//
// Colours: material, property-block and vertex colours are authored in gamma (sRGB) space and
// reach the fragment stages linear: a colour uniform declared with the ending "Linear" is turned
// by GlProgram once a draw, vertex colours by the vertex stage; the global colour parameters are
// linear already. Every program
// writes gamma-space colour, since the window's framebuffer is not an sRGB one. Interface
// programs blend in gamma space as authored.
std::span<const GlShaderSource> ShaderSources();
// The program that fills the background with the sky gradient (not a material's shader).
inline constexpr std::string_view skyBackgroundProgram = "Chute/SkyBackground";

} // namespace Engine::Backend
