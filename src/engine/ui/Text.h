#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Font;

// Where the lines of a label sit in its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// A label: a UTF-8 string drawn in the default font (Font::Default) at a size in pixels (the
// height from the lowest descender to the highest ascender), in the graphic's colour, aligned in
// its rectangle. Lines break at '\n' only; text that overflows the rectangle is drawn anyway.
//
// A label lets pointers through by default (raycastTarget starts false), so a readout drawn over
// a touch surface or beside a button never swallows a press; content may set it.
//
// Every label has a drop shadow: the same glyphs a little right and down (shadowShare of the
// font size, at least shadowMinimum) in black at shadowAlpha of its own opacity, drawn first, so
// it reads on light and dark alike.
//
// Its geometry is two quads per visible glyph (the shadow's, then its own) in the rectangle's
// local space, with uvs into the font's atlas (mainTexture). Setting the text it shows already costs nothing; a new text of no
// more glyphs than it ever had rebuilds without allocating, and TextBuffer formats numbers
// without allocating, so a readout that changes every frame allocates nothing:
//
//   _text->SetFormatted("{0}m", metres);
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string_view text() const { return _text; }
    void SetText(std::string_view value);
    // The text becomes the number in decimal, or in fixed-point form with `decimals` decimals.
    void SetNumber(long long value);
    void SetNumber(double value, int decimals);
    // The text becomes the pattern with each "{0}" replaced by the number.
    void SetFormatted(std::string_view pattern, long long value);

    float fontSize() const { return _fontSize; }
    // Sizes below 0 count as 0.
    void SetFontSize(float size);
    TextAlignment alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment);

    // The width of the widest line and the height of all lines at the font size, in local units
    // (0 without a font).
    float preferredWidth() const;
    float preferredHeight() const;

    static constexpr float shadowShare = 0.05f;
    static constexpr float shadowMinimum = 1.5f;
    static constexpr float shadowAlpha = 0.6f;

    const Texture* mainTexture() const override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void BuildGeometry(Mesh& mesh) override;

private:
    float LineWidth(const Font& font, std::string_view line) const;
    // The glyphs' quads, moved by `offset`, in one colour.
    void AddGlyphs(const Font& font, const Rect& area, float blockTop, const Vector2& offset, const Color& tint);

    std::string _text;
    float _fontSize = 32.0f;
    TextAlignment _alignment = TextAlignment::TopLeft;

    // Kept between builds so that rebuilding reuses their storage.
    std::vector<Vector3> _vertices;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
};

} // namespace Engine
