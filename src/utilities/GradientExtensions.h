#pragma once

#include "engine/math/Gradient.h"
#include "engine/render/Texture.h"

namespace Utilities {

// Bakes a gradient into a texture, column by column, and applies the texture.
class GradientExtensions {
public:
    // Column i gets the colour at i / (width - 1): the left edge is the gradient's start, the right
    // its end. A one-column texture gets the start.
    static void FillTexture(const Engine::Gradient& gradient, Engine::Texture& texture);
    // Column i gets the colour at cos(i / (width - 1) * pi) * 0.5 + 0.5: the gradient's end at the
    // left edge, its start at the right, eased at both. Each column's parameter is written to the
    // log.
    static void FillTextureRadial(const Engine::Gradient& gradient, Engine::Texture& texture);
};

} // namespace Utilities
