#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// A CPU-side image of float colours, row by row from the bottom (y = 0). Pixel writes change
// only this copy; Apply marks it for upload, and the renderer compares `version` with the one it
// last uploaded.
class Texture {
public:
    // A texture of width x height transparent black pixels (negative sizes count as 0).
    Texture(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    std::span<const Color> pixels() const { return _pixels; }

    // Writes outside the texture are ignored.
    void SetPixel(int x, int y, const Color& color);
    // Coordinates outside the texture are clamped to its edge; an empty texture reads clear.
    Color GetPixel(int x, int y) const;

    void Apply() { ++_version; }
    // How many times Apply was called.
    std::uint64_t version() const { return _version; }

private:
    int _width;
    int _height;
    std::vector<Color> _pixels;
    std::uint64_t _version = 0;
};

} // namespace Engine
