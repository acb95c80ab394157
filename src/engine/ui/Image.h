#pragma once

#include "engine/ui/Graphic.h"

#include <array>

namespace Engine {

class Sprite;

// How much of an image is drawn: all of it, the part left of the fill amount, or the sector
// swept clockwise from the top by the fill amount of a full turn.
enum class ImageFill { None, Horizontal, Radial };

// A picture (a sprite, stretched over the rectangle) or a plain fill of the graphic's colour,
// tinted by that colour. With a fill method it draws only the fill amount (0 to 1) of itself,
// for gauges:
//
//   _fill->SetFillAmount(tube.normalizedPressure());   // every frame; allocates nothing
//
// The radial fill sweeps in the rectangle's own proportions, so half the amount is always half
// of the rectangle (its right side).
//
// A sprite with a border (see Sprite) is drawn in nine pieces, its corners at their own size in
// the canvas's units (smaller together when the rectangle is too small for them); with a fill
// method it is stretched whole, as a gauge's picture is.
class Image final : public Graphic {
public:
    Sprite* sprite() const { return _sprite; }
    // Swaps the picture; null draws a plain fill.
    void SetSprite(Sprite* sprite);
    ImageFill fillMethod() const { return _fillMethod; }
    void SetFillMethod(ImageFill method);
    float fillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    const Texture* mainTexture() const override;

    void Fields(FieldVisitor& visitor) override;
    void OnAfterLoad() override;

protected:
    void BuildGeometry(Mesh& mesh) override;

private:
    Sprite* _sprite = nullptr;
    ImageFill _fillMethod = ImageFill::None;
    float _fillAmount = 1.0f;
};

} // namespace Engine
