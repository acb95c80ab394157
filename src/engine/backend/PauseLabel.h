#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace Engine::Backend {

// A line of plain blocky text for the platform's own overlays (the "PAUSED" sign), drawn from
// stb_easy_font's built-in glyphs, so it needs no font file. Centred in its rectangle, each glyph
// pixel up to `maxPixelSize` screen pixels wide, and smaller where the text would take more than
// half the rectangle's width.
class PauseLabel final : public Graphic {
public:
    std::string text = "PAUSED";
    float maxPixelSize = 12.0f;

protected:
    void BuildGeometry(Mesh& mesh) override;
};

} // namespace Engine::Backend
