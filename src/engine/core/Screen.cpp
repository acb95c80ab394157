/*
 * Sanitises the display values: negative sizes become 0, and an unusable density is replaced on
 * reading.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Screen::dpi() {
    return std::isfinite(_dpi) && _dpi > 0.0f ? _dpi : fallbackDpi;
}

void Screen::SetResolution(int width, int height) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
}

} // namespace Engine
