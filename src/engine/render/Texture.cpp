/*
 * Stores an image as one flat array of colours and maps x and y to an index in it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

Texture::Texture(int width, int height)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), Color::transparentBlack()) {}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    // Rows follow one another: in a texture 4 wide, (1, 2) is at 2 * 4 + 1 = 9.
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] =
        color;
}

Color Texture::GetPixel(int x, int y) const {
    // Must precede the clamps, whose upper bound would be -1 for a zero size.
    if (_pixels.empty()) {
        return Color::transparentBlack();
    }
    const int cx = std::clamp(x, 0, _width - 1);
    const int cy = std::clamp(y, 0, _height - 1);
    return _pixels[static_cast<std::size_t>(cy) * static_cast<std::size_t>(_width) +
                   static_cast<std::size_t>(cx)];
}

} // namespace Engine
