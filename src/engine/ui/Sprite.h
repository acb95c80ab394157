#pragma once

#include "engine/content/DataAsset.h"
#include "engine/math/Vector.h"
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
//
// A sprite with a border is drawn in nine pieces: its corners keep their size and shape however
// the image is stretched, its edges stretch along their length only and its middle both ways,
// so a rounded button keeps crisp round ends at any width:
//
//   { "type": "Sprite", "fields": { "image": "sprites/Button.png",
//                                   "border": [48, 48, 48, 48], "density": 2 } }
//
// The border is in the image's pixels (left, bottom, right, top); density is the image's
// pixels per unit of the canvas that draws it, so a picture drawn at twice the size it is shown
// at stays sharp on screens that scale the canvas up to twice.
class Sprite final : public DataAsset {
public:
    // A sprite of a texture made in code.
    static std::unique_ptr<Sprite> Create(std::string name, std::unique_ptr<Texture> texture);

    const std::string& image() const { return _image; }
    // Null until the image is read.
    const Texture* texture() const { return _texture.get(); }
    int width() const { return _texture != nullptr ? _texture->width() : 0; }
    int height() const { return _texture != nullptr ? _texture->height() : 0; }
    // Left, bottom, right and top, in the image's pixels; all zero for a picture stretched whole.
    Vector4 border() const { return _border; }
    float density() const { return _density; }
    bool sliced() const { return _border.x > 0.0f || _border.y > 0.0f || _border.z > 0.0f || _border.w > 0.0f; }
    // Gives a sprite made in code a border; false (and no change) for a negative border, one
    // wider or taller than the image, or a density that is not positive.
    bool SetBorder(Vector4 border, float density);

    void Fields(FieldVisitor& visitor) override;
    // Reads the image; throws with the one line when it cannot.
    void OnAfterLoad() override;

    // Reads a PNG (or another format stb_image knows) into a texture, rows from the bottom;
    // null with one line in `error` when it cannot.
    static std::unique_ptr<Texture> ReadImage(const std::string& file, const std::string& shownAs,
                                                std::string& error);

private:
    // Why the border and density cannot be used with this image, or empty.
    std::string BorderProblem(Vector4 border, float density) const;

    std::string _image;
    std::unique_ptr<Texture> _texture;
    Vector4 _border{0.0f};
    float _density = 1.0f;
};

} // namespace Engine
