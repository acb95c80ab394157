#pragma once

#include <string_view>

namespace Engine::ShaderNames {

// The shaders the renderer has programs for; materials name one of these. Each is registered
// with Shader when the registry is first used, so headless runs and content checks know the
// same set as the window does.
inline constexpr std::string_view water = "Chute/Water";
// The painted shell of the track pieces (walls, lips, underside), continuing its pattern along
// the chain from "_distanceOffset" like the water.
inline constexpr std::string_view trackWall = "Chute/TrackWall";
inline constexpr std::string_view lit = "Chute/Lit";
// Lit like "Chute/Lit" in "_BaseColor", with "_Color" laid over it by its alpha: a flash that a
// property block turns on (alpha 1) and off (alpha 0).
inline constexpr std::string_view flash = "Chute/Flash";
inline constexpr std::string_view transparent = "Chute/Transparent";
inline constexpr std::string_view sky = "Chute/Sky";
inline constexpr std::string_view particles = "Chute/Particles";
inline constexpr std::string_view wake = "Chute/Wake";
inline constexpr std::string_view outline = "Chute/Outline";
inline constexpr std::string_view ui = "Chute/UI";
// The world far below the chute (land, sea, supports): vertex colours lit by the sun, with an
// ambient and a daylight taken from the colour scheme's sky colours, so it follows dawn to night
// with them; lit and fogged per vertex, as its faces are large and flat.
inline constexpr std::string_view land = "Chute/Land";

inline constexpr std::string_view all[] = {water, trackWall, lit, flash, transparent, sky, particles, wake, outline, ui, land};

} // namespace Engine::ShaderNames
