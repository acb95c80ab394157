#pragma once

namespace Engine::Backend {

// What the current OpenGL context draws with, for choices that depend on the device's speed.

// Whether the context rasterises on the CPU (Mesa's llvmpipe and softpipe, SwiftShader), where
// every multisample is a full fragment's work, rather than on a graphics processor, where a few
// samples a pixel cost little.
bool IsSoftwareRasteriser();

// The samples a pixel to draw the live frames with: `asked` when it is 0 or more, otherwise
// (automatic) four on a graphics processor and none on a software rasteriser, whose frame rate
// cannot afford them.
int AffordableSamples(int asked);

// Asking for automatic multisampling.
inline constexpr int automaticSamples = -1;

} // namespace Engine::Backend
