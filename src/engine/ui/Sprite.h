#pragma once

#include "engine/content/DataAsset.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace Engine {

// A picture for images: a PNG file under the content folder, read when the asset loads.
//
//   { "type": "Sprite", "fields": { "image": "sprites/SoundOn.png" } }
//
// The image's path is relative to the content folder, like every path in content. A file that
// is missing or is not an image fails the asset's load with one line naming it.
class Sprite final : public DataAsset {
public:
    // A sprite of a texture made in code.
    static std::unique_ptr<Sprite> Create(std::string name, std::unique_ptr<Texture> texture);

    const std::string& image() const { return _image; }
    // Null until the image is read.
    const Texture* texture() const { return _texture.get(); }
    int width() const { return _texture != nullptr ? _texture->width() : 0; }
    int height() const { return _texture != nullptr ? _texture->height() : 0; }

    void Fields(FieldVisitor& visitor) override;
    // Reads the image; throws with the one line when it cannot.
    void OnAfterLoad() override;

    // Reads a PNG (or another format stb_image knows) into a texture, rows from the bottom;
    // null with one line in `error` when it cannot.
    static std::unique_ptr<Texture> ReadImage(const std::string& file, const std::string& shownAs,
                                                std::string& error);

private:
    std::string _image;
    std::unique_ptr<Texture> _texture;
};

} // namespace Engine
