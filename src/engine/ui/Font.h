#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A TrueType font baked once, at one pixel size, into an atlas: white pixels whose alpha is the
// glyph's coverage. Labels of any size draw from it, scaled. It holds the printable ASCII and
// Latin-1 characters; any other character draws as '?'.
//
// Metrics are at the baked size in pixels, y up from the baseline (descent is negative).
class Font {
public:
    // One character: its quad relative to the pen on the baseline, its corners in the atlas
    // (uv, bottom left and top right) and how far it moves the pen.
    struct Glyph {
        Vector2 min;
        Vector2 max;
        Vector2 uvMin;
        Vector2 uvMax;
        float advance = 0.0f;

        bool visible() const { return max.x > min.x && max.y > min.y; }
    };

    static constexpr float bakedSize = 96.0f;

    // Reads and bakes a font file; null with one line in `error` when the file cannot be read or
    // is not a TrueType font.
    static std::unique_ptr<Font> Load(const std::string& file, std::string& error);

    // The font labels use: the file named by SetDefaultFile, else by $CHUTE_FONT, else DejaVu
    // Sans where Debian and other systems keep it. Loaded on first use; when there is none, one
    // error line is logged and labels draw nothing.
    static const Font* Default();
    // Loads the default font now (the program's start-up asks, to stop with the line at once);
    // false with the line in `error` when there is none.
    static bool LoadDefault(std::string* error = nullptr);
    // A setting naming the font file; empty goes back to the search. The next Default() loads
    // it. Fonts already loaded stay alive, so labels built from them stay valid.
    static void SetDefaultFile(std::string file);

    float ascent() const { return _ascent; }
    float descent() const { return _descent; }
    float lineGap() const { return _lineGap; }
    // Baseline to baseline.
    float lineHeight() const { return _ascent - _descent + _lineGap; }

    // The glyph of a character ('?' for one the font does not hold).
    const Glyph& GlyphFor(char32_t codepoint) const;
    const Texture& atlas() const { return _atlas; }

private:
    Font(int atlasWidth, int atlasHeight) : _atlas(atlasWidth, atlasHeight) {}

    static constexpr char32_t firstAscii = 32;
    static constexpr char32_t lastAscii = 126;
    static constexpr char32_t firstLatin = 160;
    static constexpr char32_t lastLatin = 255;
    static constexpr int glyphCount = (lastAscii - firstAscii + 1) + (lastLatin - firstLatin + 1);

    static int IndexOf(char32_t codepoint);

    Texture _atlas;
    std::array<Glyph, glyphCount> _glyphs{};
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
};

} // namespace Engine
