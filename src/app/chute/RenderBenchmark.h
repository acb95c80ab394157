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

// Renders offscreen at the given size and prints one line of figures to `out` (1 with one line
// on `err` when it cannot run). Each frame is finished on the device before the next is timed.
//
// - Without --autopilot: loads the scene, lets it run for a second, then renders `options.frames`
//   (or defaultBenchFrames) frames while the main camera flies a fixed path from where the scene
//   put it: forward along its view at 6 m/s, swaying and turning gently from side to side,
//   starting over every defaultBenchFrames frames (30 m), so it stays on the track. The game is
//   not stepped, so every run draws the same frames.
// - With --autopilot: the autopilot rides the run of `options.seed`, without drawing up to the
//   last defaultBenchFrames of `options.frames`, then steps and draws those live, timing the
//   drawing; the line says between which game distances it measured.
//
// Then the floor: one draw of as many triangles as the scene drew a frame, covering the screen
// with the cheapest mesh program, and the scene's speed as a share of it. Programs named in
// `options.leaveOut` draw nothing (in the scene's frames), to see what each costs.
int RunRenderBenchmark(const std::string& scene, const ChuteOptions& options, int width, int height,
                       std::ostream& out, std::ostream& err);

} // namespace Chute
