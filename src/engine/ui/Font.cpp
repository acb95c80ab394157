/*
 * Bakes a TrueType file into one texture with a quad and an advance per character, and keeps the
 * default font of the program. Load packs two character ranges with stb_truetype, growing the
 * atlas until they fit, then turns the result from stb's downward y to the upward y used here.
 * LoadDefault chooses a file and calls Load for it; the outcome, good or bad, stays in one shared
 * state until SetDefaultFile resets it.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace Engine {
namespace {

// Where systems keep DejaVu Sans (Debian's fonts-dejavu-core first).
constexpr const char* searchedFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",          "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

struct DefaultFont {
    std::string file;
    // Owned by the last entry of `loaded`; null until a load succeeds and again after
    // SetDefaultFile.
    const Font* font = nullptr;
    // Set before the attempt, so a failure is neither retried nor logged again until
    // SetDefaultFile clears it.
    bool tried = false;
    // Why the last try found no font.
    std::string failure;
    // Every font made the default, so labels that point into an earlier one stay valid.
    std::vector<std::unique_ptr<Font>> loaded;
};

DefaultFont& TheDefault() {
    static DefaultFont state;
    return state;
}

bool ReadFile(const std::string& file, std::vector<unsigned char>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool Exists(const std::string& file) {
    return std::ifstream(file).good();
}

} // namespace

// Places the two ranges one after the other: 32 to 126 take indices 0 to 94, and 160 to 255 take
// 95 to 190. Character 233 gives 95 + 73 = 168. Codes from 127 to 159 and above 255 give -1.
int Font::IndexOf(char32_t codepoint) {
    if (codepoint >= firstAscii && codepoint <= lastAscii) {
        return static_cast<int>(codepoint - firstAscii);
    }
    if (codepoint >= firstLatin && codepoint <= lastLatin) {
        return static_cast<int>(lastAscii - firstAscii + 1 + (codepoint - firstLatin));
    }
    return -1;
}

// The fallback '?' is ASCII 63, index 31, so the lookup stays inside the table for any codepoint.
const Font::Glyph& Font::GlyphFor(char32_t codepoint) const {
    const int index = IndexOf(codepoint);
    return _glyphs[static_cast<std::size_t>(index >= 0 ? index : IndexOf(U'?'))];
}

std::unique_ptr<Font> Font::Load(const std::string& file, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(file, bytes)) {
        error = "font " + file + ": cannot open the file";
        return nullptr;
    }
    // Keeps pointers into `bytes`, so that buffer must stay alive and unchanged until the vertical
    // metrics are read below.
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (bytes.size() < 12 || offset < 0 || stbtt_InitFont(&info, bytes.data(), offset) == 0) {
        error = "font " + file + ": not a TrueType font";
        return nullptr;
    }

    std::array<stbtt_packedchar, glyphCount> packed{};
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = bakedSize;
    ranges[0].first_unicode_codepoint_in_range = static_cast<int>(firstAscii);
    ranges[0].num_chars = static_cast<int>(lastAscii - firstAscii + 1);
    ranges[0].chardata_for_range = packed.data();
    ranges[1].font_size = bakedSize;
    ranges[1].first_unicode_codepoint_in_range = static_cast<int>(firstLatin);
    ranges[1].num_chars = static_cast<int>(lastLatin - firstLatin + 1);
    // The second range starts at entry 95 of the shared array, the same layout IndexOf computes.
    // Change one and the other must follow.
    ranges[1].chardata_for_range = packed.data() + ranges[0].num_chars;

    // The smallest atlas the glyphs fit in.
    int width = 512;
    int height = 256;
    std::vector<unsigned char> coverage;
    for (;;) {
        coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context context;
        // Stride 0 means rows without gaps, which the copy below relies on. The one pixel of
        // padding keeps neighbouring glyphs apart when the atlas is sampled at another scale.
        if (stbtt_PackBegin(&context, coverage.data(), width, height, 0, 1, nullptr) == 0) {
            error = "font " + file + ": cannot bake an atlas";
            return nullptr;
        }
        const bool fitted = stbtt_PackFontRanges(&context, bytes.data(), 0, ranges, 2) != 0;
        // Frees the packer's working memory, so it runs before the result decides whether to leave
        // or try again.
        stbtt_PackEnd(&context);
        if (fitted) {
            break;
        }
        // Doubles the height until the atlas is square, then the width: 512x256, 512x512,
        // 1024x512, and so on. The last try is 4096x4096.
        if (height < width) {
            height *= 2;
        } else if (width < 4096) {
            width *= 2;
        } else {
            error = "font " + file + ": its glyphs do not fit an atlas";
            return nullptr;
        }
    }

    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<Font> font(new Font(width, height));
    // The atlas's rows run from the bottom (y = 0) and the bitmap's from the top.
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const unsigned char value =
                coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)];
            if (value != 0) {
                // Flips the rows: in an atlas 256 high, bitmap row 0 goes to y = 255.
                font->_atlas.SetPixel(x, height - 1 - row,
                                      Color(1.0f, 1.0f, 1.0f, static_cast<float>(value) / 255.0f));
            }
        }
    }
    font->_atlas.Apply();

    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (int i = 0; i < glyphCount; ++i) {
        const stbtt_packedchar& source = packed[static_cast<std::size_t>(i)];
        Glyph& glyph = font->_glyphs[static_cast<std::size_t>(i)];
        glyph.advance = source.xadvance;
        // stb's offsets run downwards from the baseline.
        glyph.min = Vector2(source.xoff, -source.yoff2);
        // The signs change, so the edges swap roles. A letter reaching from 35 pixels above the
        // baseline down to it has yoff -35 and yoff2 0, which gives min.y 0 and max.y 35.
        glyph.max = Vector2(source.xoff2, -source.yoff);
        // y1 is the lower edge in the bitmap, so it yields the bottom v. With h = 256 and y1 = 64
        // that is 1 - 0.25 = 0.75.
        glyph.uvMin = Vector2(static_cast<float>(source.x0) / w, 1.0f - static_cast<float>(source.y1) / h);
        glyph.uvMax = Vector2(static_cast<float>(source.x1) / w, 1.0f - static_cast<float>(source.y0) / h);
    }

    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The same pixel height the glyphs were packed at, so line metrics and quads agree.
    const float scale = stbtt_ScaleForPixelHeight(&info, bakedSize);
    font->_ascent = static_cast<float>(ascent) * scale;
    font->_descent = static_cast<float>(descent) * scale;
    font->_lineGap = static_cast<float>(lineGap) * scale;
    return font;
}

bool Font::LoadDefault(std::string* error) {
    DefaultFont& state = TheDefault();
    if (state.font == nullptr && !state.tried) {
        state.tried = true;
        std::string file = state.file;
        if (file.empty()) {
            if (const char* configured = std::getenv("CHUTE_FONT");
                configured != nullptr && *configured != '\0') {
                file = configured;
            }
        }
        std::string message;
        // The search runs only while no file has been named. A named file that fails to load is
        // reported, not replaced by one found here.
        if (file.empty()) {
            for (const char* candidate : searchedFiles) {
                if (Exists(candidate)) {
                    file = candidate;
                    break;
                }
            }
        }
        if (file.empty()) {
            message = std::string("no font file: install fonts-dejavu-core or name a .ttf file in CHUTE_FONT "
                                  "(looked for ") +
                      searchedFiles[0] + " and elsewhere)";
        } else if (std::unique_ptr<Font> font = Load(file, message)) {
            state.font = font.get();
            // Moving the pointer does not move the font, so `state.font` stays valid here and when
            // the list grows later.
            state.loaded.push_back(std::move(font));
        }
        if (state.font == nullptr) {
            // Kept so that later calls can hand out the same line without another attempt.
            state.failure = message;
            Log::Error(message);
        }
    }
    if (state.font == nullptr && error != nullptr) {
        *error = state.failure;
    }
    return state.font != nullptr;
}

const Font* Font::Default() {
    LoadDefault();
    return TheDefault().font;
}

// Only forgets the current choice; nothing is read until the next use. Naming the same file again
// also bakes a new font and adds it to `loaded`.
void Font::SetDefaultFile(std::string file) {
    DefaultFont& state = TheDefault();
    state.file = std::move(file);
    state.font = nullptr;
    state.tried = false;
}

} // namespace Engine
