#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Chute {

// What the `chute` program was asked to do.
struct ChuteOptions {
    bool headless = false;
    // Frames to run; none means until the window closes (or, headless, defaultHeadlessFrames).
    std::optional<int> frames;
    // The chute's seed; without --seed (seedGiven false) the program draws one from the clock,
    // except for play statistics (seeds from 1) and the render benchmark (always the same frames).
    std::uint32_t seed = 0;
    bool seedGiven = false;
    // --daily [YYYY-MM-DD]: ride that day's chute (today's, UTC, without a date).
    bool daily = false;
    std::string dailyDate;
    // Every run of the launch rides the same chute (set from --seed or --daily, or a recording).
    bool repeatChute = false;
    // How many scene loads and runs came before (a replay of one run of a launch; see RunSeeds).
    std::uint32_t loadsBefore = 0;
    std::uint32_t runsBefore = 0;
    // A scene name under content/scenes, or the path of a scene file (<root>/scenes/<name>.json,
    // whose <root> then serves as the content folder).
    std::string scene = "Game";
    std::string screenshot;
    std::string dataDir;
    bool benchRender = false;
    // Programs the render benchmark draws nothing with (--leave-out), to see what each costs.
    std::vector<std::string> leaveOut;
    // The window's (or the headless screen's) size in pixels.
    int width = 1280;
    int height = 720;
    // Multisampling of the window and the render benchmark: samples a pixel (0: none); left
    // negative, the device decides (four on a graphics processor, none on a software rasteriser).
    int samples = -1;
    // The scene's autopilot plays the run.
    bool autopilot = false;
    // Print the seed, the run's state once a second of it, and each run's result (headless or in
    // a window).
    bool report = false;
    // Headless: stop once the first run is over (the frames, ten minutes of game time unless
    // --frames says otherwise, cap it).
    bool oneRun = false;
    // Play statistics over this many seeded runs (0: play normally); --frames caps each run.
    int stats = 0;
    // Write the seed and every frame's input to this file at the end.
    std::string record;
    // Headless: play the scene to this screen before the frames (see ScreenTour.h), for a
    // screenshot of it; empty for none.
    std::string screen;
    // Play this recording back (its seed, scene and input) and print the run's result.
    std::string replay;
    // Replay this recording headless and print what it shows (seed, distance, time, checkpoints),
    // or why it cannot be trusted.
    std::string verify;
    bool help = false;

    static constexpr int defaultHeadlessFrames = 600;
    static constexpr int defaultOneRunFrames = 36000;
    static constexpr int defaultBenchFrames = 300;
    static constexpr int defaultStatsFrames = 36000;
};

// Reads the command line (without the program's name). False with one line in `error` for an
// unknown flag, a missing value or a value out of range.
bool ParseOptions(std::span<const char* const> arguments, ChuteOptions& options, std::string& error);

// The usage text printed for --help and after a bad flag: the options, the data folder in use
// and the controls.
std::string Usage();

} // namespace Chute
