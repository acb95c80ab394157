/*
 * Turns a line of text into a triangle mesh. stb_easy_font lays the glyphs out as quads in its own
 * small units, and these are then scaled, flipped upright and centred in the rectangle.
 */
#include "engine/backend/PauseLabel.h"

#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <vector>

namespace Engine::Backend {

void PauseLabel::BuildGeometry(Mesh& mesh) {
    // Clearing before the early return leaves an empty mesh, not the previous text, when there is
    // nothing to draw.
    mesh.Clear();
    const RectTransform* rect = rectTransform();
    if (rect == nullptr || text.empty()) {
        return;
    }
    // stb_easy_font writes quads of four vertices: x, y, z and a colour of four bytes each.
    struct EasyVertex {
        float x, y, z;
        unsigned char color[4];
    };
    // Room for 16 quads per character; "PAUSED" gets 384 vertices, or 6144 bytes.
    std::vector<EasyVertex> quads(text.size() * 64);
    // stb takes a mutable, null-terminated string, hence the copy.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    unsigned char white[4] = {255, 255, 255, 255};
    const int quadCount = stb_easy_font_print(0.0f, 0.0f, buffer.data(), white, quads.data(),
                                              static_cast<int>(quads.size() * sizeof(EasyVertex)));
    const Rect r = rect->rect();
    // No wider than half the rectangle, however small the window.
    const float textWidth = static_cast<float>(stb_easy_font_width(buffer.data()));
    // With a rectangle 800 wide and text 40 units wide, 400 / 40 gives 10, below the default limit
    // of 12. The inner max avoids dividing by zero for text without width; the outer one is
    // applied last, so the size is at least 1.
    const float size = std::max(1.0f, std::min(maxPixelSize, r.width * 0.5f / std::max(textWidth, 1.0f)));
    const float width = textWidth * size;
    const float height = 7.0f * size;
    // The top left corner of the text, with y upwards: in a rectangle 100 high, text 70 high
    // starts at 85 and ends at 15.
    const Vector2 origin(r.x + (r.width - width) * 0.5f, r.y + (r.height + height) * 0.5f);

    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (int q = 0; q < quadCount; ++q) {
        const int base = static_cast<int>(vertices.size());
        for (int v = 0; v < 4; ++v) {
            const EasyVertex& corner = quads[static_cast<std::size_t>(q * 4 + v)];
            // The font's y grows downwards.
            vertices.emplace_back(origin.x + corner.x * size, origin.y - corner.y * size, 0.0f);
            // The label's own colour replaces the white passed to stb.
            colors.push_back(color());
        }
        const int quad[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
        triangles.insert(triangles.end(), std::begin(quad), std::end(quad));
    }
    mesh.SetVertices(vertices);
    // One shared uv gives the whole text a single texel colour.
    mesh.SetUVs(std::vector<Vector2>(vertices.size(), Vector2(0.5f)));
    mesh.SetColors(colors);
    mesh.SetTriangles(triangles);
}

} // namespace Engine::Backend
