#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Backend {

class GlRenderer;

// Renders one frame of the scene as it stands into a framebuffer of its own at this size and
// reads it back as RGBA rows from the top; waits for the device to finish first. False with one
// line when the framebuffer cannot be made.
bool CaptureFrame(GlRenderer& renderer, int width, int height, std::vector<std::uint8_t>& rgba, std::string& error);

// The same, written to a PNG file.
bool SaveScreenshot(GlRenderer& renderer, int width, int height, const std::string& path, std::string& error);

} // namespace Engine::Backend
