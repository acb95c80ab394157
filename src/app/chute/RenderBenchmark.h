#pragma once

#include "app/chute/ChuteOptions.h"

#include <iosfwd>
#include <string>

namespace Chute {

// What the render benchmark measured.
struct RenderBenchmarkResult {
    int frames = 0;
    double seconds = 0.0;
    double framesPerSecond = 0.0;
    double drawCalls = 0.0;
    double triangles = 0.0;
};

// Loads the scene, lets it run for a second, then renders `options.frames` (or a default) frames
// offscreen at the given size while the main camera flies a fixed path from where the scene put
// it: forward along its view at 6 m/s, swaying and turning gently from side to side, starting
// over every ChuteOptions::defaultBenchFrames frames (30 m), so it stays on the track. The game
// itself is not stepped, so every run draws the same frames. Each frame is finished on the device
// before the next is timed. Prints one line of figures to `out`; 1 with one line on `err` when
// it cannot run.
int RunRenderBenchmark(const std::string& scene, const ChuteOptions& options, int width, int height,
                       std::ostream& out, std::ostream& err);

} // namespace Chute
