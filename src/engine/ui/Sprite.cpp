/*
 * Decodes an image file into a texture and keeps it with a border and a density that are checked
 * against its size. A sprite comes about in two ways: Create takes a finished texture, while a
 * loaded asset gets its field values through Fields and its texture in OnAfterLoad. Both SetBorder
 * and OnAfterLoad judge the border by BorderProblem, which needs the texture in place because it
 * measures against width() and height().
 */
#include "engine/ui/Sprite.h"

#include "engine/content/ContentFiles.h"
#include "engine/content/FieldVisitor.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

ENGINE_REGISTER_ASSET(Engine::Sprite, "Sprite");

std::unique_ptr<Sprite> Sprite::Create(std::string name, std::unique_ptr<Texture> texture) {
    // The border stays at zero and the density at 1, so the sprite is not sliced until SetBorder
    // accepts a border.
    std::unique_ptr<Sprite> sprite(CreateInstance<Sprite>());
    sprite->name = std::move(name);
    sprite->_texture = std::move(texture);
    return sprite;
}

void Sprite::Fields(FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("image", _image);
    visitor("border", _border);
    visitor("density", _density);
}

std::string Sprite::BorderProblem(Vector4 border, float density) const {
    // Written as a negated test so that a NaN density is refused too.
    if (!(density > 0.0f)) {
        return "density must be above 0";
    }
    if (border.x < 0.0f || border.y < 0.0f || border.z < 0.0f || border.w < 0.0f) {
        return "border must not be negative";
    }
    // Opposite sides may meet but not overlap: left and right borders of 48 fit an image 96 wide
    // but not one 95 wide. Without a texture the size is 0, so a border above zero is refused.
    if (border.x + border.z > static_cast<float>(width()) || border.y + border.w > static_cast<float>(height())) {
        return "border is larger than the " + std::to_string(width()) + " x " + std::to_string(height()) + " image";
    }
    return {};
}

bool Sprite::SetBorder(Vector4 border, float density) {
    if (!BorderProblem(border, density).empty()) {
        return false;
    }
    _border = border;
    _density = density;
    return true;
}

std::unique_ptr<Texture> Sprite::ReadImage(const std::string& file, const std::string& shownAs,
                                             std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = shownAs + ": cannot open the image";
        return nullptr;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so the copy loop can step
    // 4 bytes per pixel.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        error = shownAs + ": not an image (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(width, height);
    // The file's rows run from the top, the texture's from the bottom.
    for (int row = 0; row < height; ++row) {
        const unsigned char* pixel =
            pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4u;
        for (int x = 0; x < width; ++x, pixel += 4) {
            // In an image 3 rows high, row 0 goes to y 2.
            texture->SetPixel(
                x, height - 1 - row,
                Color(pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f));
        }
    }
    stbi_image_free(pixels);
    texture->Apply();
    return texture;
}

void Sprite::OnAfterLoad() {
    std::string normalized;
    std::string error;
    if (!ContentFiles::Normalize(_image, normalized, error)) {
        throw std::runtime_error("image: " + error);
    }
    _texture = ReadImage(ContentFiles::FullPath(normalized), ContentFiles::Display(normalized), error);
    if (_texture == nullptr) {
        throw std::runtime_error(error);
    }
    const std::string problem = BorderProblem(_border, _density);
    if (!problem.empty()) {
        throw std::runtime_error(ContentFiles::Display(normalized) + ": " + problem);
    }
}

} // namespace Engine
