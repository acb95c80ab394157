#include "utilities/GradientExtensions.h"

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/math/Trigonometry.h"

#include <cmath>
#include <string_view>

namespace Utilities {

namespace {

// Position of column i across the texture, 0 to 1. A single column sits at 0 rather than at the
// 0 / 0 of its width, which the gradient cannot evaluate.
float ColumnPosition(int column, int width) {
    return width > 1 ? static_cast<float>(column) / static_cast<float>(width - 1) : 0.0f;
}

void FillColumn(Engine::Texture& texture, int column, const Engine::Color& color) {
    for (int y = 0; y < texture.height(); ++y) {
        texture.SetPixel(column, y, color);
    }
}

} // namespace

void GradientExtensions::FillTexture(const Engine::Gradient& gradient, Engine::Texture& texture) {
    const int width = texture.width();
    for (int i = 0; i < width; ++i) {
        FillColumn(texture, i, gradient.Evaluate(ColumnPosition(i, width)));
    }
    texture.Apply();
}

void GradientExtensions::FillTextureRadial(const Engine::Gradient& gradient, Engine::Texture& texture) {
    const int width = texture.width();
    for (int i = 0; i < width; ++i) {
        const float value = Engine::Scalar::Cos(ColumnPosition(i, width) * 3.1415927f) * 0.5f + 0.5f;
        char text[32];
        const char* end = Engine::FloatChars::Shortest(text, value);
        Engine::Log::Info(std::string_view(text, static_cast<std::size_t>(end - text)));
        FillColumn(texture, i, gradient.Evaluate(value));
    }
    texture.Apply();
}

} // namespace Utilities
