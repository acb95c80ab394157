/*
 * Turns a UTF-8 string into coloured quads for the glyphs of the default font. The setters store a
 * changed value and request a rebuild; BuildGeometry then places the block of lines and has
 * AddGlyphs fill the shared vertex, uv, colour and index lists twice, for the shadow and for the
 * text over it. Measuring and drawing decode characters with the same NextCodepoint and split
 * lines at the same '\n', so the alignment matches what is drawn. Without a font the preferred
 * sizes are 0 and the mesh stays empty.
 */
#include "engine/ui/Text.h"

#include "engine/content/EnumNames.h"
#include "engine/content/FieldVisitor.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBuffer.h"

#include <algorithm>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::Text, "Text");
// A new alignment needs a row here and a case in both HorizontalShare and VerticalShare; without
// the cases it falls to their defaults and is laid out like TopLeft.
ENGINE_ENUM_NAMES(Engine::TextAlignment, {{"TopLeft", Engine::TextAlignment::TopLeft},
                                          {"Top", Engine::TextAlignment::Top},
                                          {"TopRight", Engine::TextAlignment::TopRight},
                                          {"Left", Engine::TextAlignment::Left},
                                          {"Centre", Engine::TextAlignment::Centre},
                                          {"Right", Engine::TextAlignment::Right},
                                          {"BottomLeft", Engine::TextAlignment::BottomLeft},
                                          {"Bottom", Engine::TextAlignment::Bottom},
                                          {"BottomRight", Engine::TextAlignment::BottomRight}});

namespace {

// The next character of UTF-8 text at `at` (advanced past it); a malformed sequence reads as
// one '?' per byte.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t codepoint = 0;
    if (lead < 0x80u) {
        ++at;
        return lead;
    }
    // The high bits of the lead byte give the length and its low bits start the code point. For
    // the bytes C3 A9, 0xC3 leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        codepoint = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        codepoint = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        codepoint = lead & 0x07u;
    } else {
        ++at;
        return U'?';
    }
    // The end of the text cuts the sequence off. Stepping one byte leaves the remaining bytes to
    // be read on their own, so E2 82 at the end gives two '?'.
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return U'?';
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0u) != 0x80u) {
            // Only the lead byte is consumed, because the byte that broke the sequence may start a
            // character: C3 41 reads as '?' and then 'A'.
            ++at;
            return U'?';
        }
        codepoint = (codepoint << 6) | (next & 0x3Fu);
    }
    at += static_cast<std::size_t>(length);
    return codepoint;
}

int LineCount(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Fractions of the free space left of a line and below the block of lines.
float HorizontalShare(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Top:
    case TextAlignment::Centre:
    case TextAlignment::Bottom:
        return 0.5f;
    case TextAlignment::TopRight:
    case TextAlignment::Right:
    case TextAlignment::BottomRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

// Local y grows upwards, so the top row takes the whole of the free space below it and the bottom
// row none.
float VerticalShare(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Left:
    case TextAlignment::Centre:
    case TextAlignment::Right:
        return 0.5f;
    case TextAlignment::BottomLeft:
    case TextAlignment::Bottom:
    case TextAlignment::BottomRight:
        return 0.0f;
    default:
        return 1.0f;
    }
}

} // namespace

void Text::SetText(std::string_view value) {
    if (value == _text) {
        return;
    }
    _text.assign(value);
    RequestGeometryRebuild();
}

void Text::SetNumber(long long value) {
    TextBuffer line;
    SetText(line.Append(value).view());
}

void Text::SetNumber(double value, int decimals) {
    TextBuffer line;
    SetText(line.AppendFixed(value, decimals).view());
}

void Text::SetFormatted(std::string_view pattern, long long value) {
    TextBuffer line;
    SetText(line.Format(pattern, value).view());
}

void Text::SetFontSize(float size) {
    // Clamping before the comparison means a negative size on a label already at 0 asks for no
    // rebuild.
    size = std::max(size, 0.0f);
    if (size != _fontSize) {
        _fontSize = size;
        RequestGeometryRebuild();
    }
}

void Text::SetAlignment(TextAlignment alignment) {
    if (alignment != _alignment) {
        _alignment = alignment;
        RequestGeometryRebuild();
    }
}

const Texture* Text::mainTexture() const {
    const Font* font = Font::Default();
    return font != nullptr ? &font->atlas() : nullptr;
}

float Text::LineWidth(const Font& font, std::string_view line) const {
    float width = 0.0f;
    for (std::size_t at = 0; at < line.size();) {
        width += font.GlyphFor(NextCodepoint(line, at)).advance;
    }
    return width * (_fontSize / Font::bakedSize);
}

float Text::preferredWidth() const {
    const Font* font = Font::Default();
    if (font == nullptr) {
        return 0.0f;
    }
    float widest = 0.0f;
    std::string_view rest = _text;
    for (;;) {
        const std::size_t end = rest.find('\n');
        widest = std::max(widest, LineWidth(*font, rest.substr(0, end)));
        if (end == std::string_view::npos) {
            return widest;
        }
        rest.remove_prefix(end + 1);
    }
}

float Text::preferredHeight() const {
    const Font* font = Font::Default();
    if (font == nullptr || _text.empty()) {
        return 0.0f;
    }
    const float scale = _fontSize / Font::bakedSize;
    // The line height counts only between lines: three lines take one span from ascent to descent
    // and two line heights. The descent is subtracted because it is negative below the baseline.
    return (font->ascent() - font->descent() +
            static_cast<float>(LineCount(_text) - 1) * font->lineHeight()) *
           scale;
}

void Text::BuildGeometry(Mesh& mesh) {
    mesh.Clear();
    const Font* font = Font::Default();
    const RectTransform* rect = rectTransform();
    if (font == nullptr || rect == nullptr || _text.empty()) {
        return;
    }
    const Rect area = rect->rect();
    const float blockHeight = preferredHeight();
    // The top edge of the block. For a rectangle from y -50 with height 100 and a block 40 high,
    // it is 50 at the top, 20 in the middle and -10 at the bottom. A block taller than the
    // rectangle makes the free space negative, so bottom-aligned text spills over the top edge.
    const float blockTop = area.y + blockHeight + (area.height - blockHeight) * VerticalShare(_alignment);
    const Color tint = color();

    _vertices.clear();
    _uvs.clear();
    _colors.clear();
    _triangles.clear();
    // First the shadow, a little right and down in a see-through black, then the glyphs over it,
    // so a label reads on a pale sky as on dark water.
    const float drop = std::max(shadowMinimum, _fontSize * shadowShare);
    const Color shade(0.0f, 0.0f, 0.0f, shadowAlpha * tint.a);
    AddGlyphs(*font, area, blockTop, Vector2(drop, -drop), shade);
    AddGlyphs(*font, area, blockTop, Vector2(0.0f, 0.0f), tint);
    mesh.SetVertices(_vertices);
    mesh.SetUVs(_uvs);
    mesh.SetColors(_colors);
    mesh.SetTriangles(_triangles);
}

void Text::AddGlyphs(const Font& font, const Rect& area, float blockTop, const Vector2& offset, const Color& tint) {
    const float scale = _fontSize / Font::bakedSize;
    const float ascent = font.ascent() * scale;
    const float lineHeight = font.lineHeight() * scale;
    const float horizontalShare = HorizontalShare(_alignment);
    float baseline = blockTop - ascent + offset.y;
    std::string_view rest = _text;
    for (;;) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        float pen = area.x + (area.width - LineWidth(font, line)) * horizontalShare + offset.x;
        for (std::size_t at = 0; at < line.size();) {
            const Font::Glyph& glyph = font.GlyphFor(NextCodepoint(line, at));
            if (glyph.visible()) {
                // Indices count from the vertices already there, so the second pass carries on
                // after the shadow's: with one visible glyph the shadow uses 0 to 3 and the text 4
                // to 7.
                const int first = static_cast<int>(_vertices.size());
                const float x0 = pen + glyph.min.x * scale;
                const float x1 = pen + glyph.max.x * scale;
                const float y0 = baseline + glyph.min.y * scale;
                const float y1 = baseline + glyph.max.y * scale;
                _vertices.insert(_vertices.end(), {Vector3(x0, y0, 0.0f), Vector3(x0, y1, 0.0f),
                                                   Vector3(x1, y1, 0.0f), Vector3(x1, y0, 0.0f)});
                // The uvs follow the order of the corners above: bottom left, top left, top right,
                // bottom right.
                _uvs.insert(_uvs.end(), {glyph.uvMin, Vector2(glyph.uvMin.x, glyph.uvMax.y), glyph.uvMax,
                                         Vector2(glyph.uvMax.x, glyph.uvMin.y)});
                _colors.insert(_colors.end(), {tint, tint, tint, tint});
                _triangles.insert(_triangles.end(),
                                  {first, first + 1, first + 2, first + 2, first + 3, first});
            }
            // Outside the visibility test, so a glyph that draws nothing still moves the pen, as
            // LineWidth counted it.
            pen += glyph.advance * scale;
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
        baseline -= lineHeight;
    }
}

void Text::Fields(FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor("_text", _text);
    visitor("_fontSize", _fontSize);
    visitor("_alignment", _alignment);
}

} // namespace Engine
