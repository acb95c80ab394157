/*
 * Turns the command line into a ChuteOptions and refuses combinations that cannot work together.
 * ParseOptions walks the arguments once, reading values through a small lambda and numbers through
 * ReadNumber, and notes on the way which groups of options were given. The rules between options
 * are checked after the walk, so the order of the flags does not matter. Settings that depend on
 * several options, such as the seed, are left for Run to work out.
 */
#include "app/chute/ChuteOptions.h"

#include "app/chute/ScreenTour.h"
#include "engine/services/DataFolder.h"
#include "game/results/DailyChute.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

namespace Chute {
namespace {

// Accepts text only if the whole of it is one number of at least low: "12" passes, while "12a",
// "+12", " 12" and the empty text fail, as does a number too big for T. out is written only on
// success, so a default survives a refused value.
template <class T> bool ReadNumber(std::string_view text, T low, T& out) {
    T value{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || value < low) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

// The text is built on each call because it shows the data folder in use at that moment. Run
// prints it before applying --data-dir, so that option does not change the folder shown. The
// screen names come from GameScreenNames, as in the --screen error, which keeps the two lists the
// same.
std::string Usage() {
    return "usage: chute [options]\n"
           "  --headless           no window and no sound device; fixed 1/60 s frames as fast as they run\n"
           "  --frames N           run N frames, then stop (headless default 600)\n"
           "  --seed S             seed of the chute (default: from the clock, a new chute every launch;\n"
           "                       --report prints it)\n"
           "  --scene NAME         scene under content/scenes, or a path to a scene file (default Game)\n"
           "  --screenshot FILE    after the frames, render offscreen and write FILE as a PNG\n"
           "  --size WxH           window or screen size in pixels (default 1280x720)\n"
           "  --samples N          multisampled edges in the window and --bench-render: N samples a pixel\n"
           "                       (0 for none; default 4, or none on a software rasteriser such as\n"
           "                       llvmpipe, whose frame rate cannot afford them; screenshots take 4;\n"
           "                       the driver may give fewer)\n"
           "  --data-dir DIR       folder for the save file, preferences and leaderboard (default " +
           Engine::DataFolder::path() +
           ")\n"
           "  --autopilot          the scene's autopilot plays the run (in a window too, to watch it)\n"
           "  --report             print the seed, the run once a second of it and each run's result\n"
           "  --one-run            headless: stop once the run is over (at most 10 minutes of game time,\n"
           "                       or --frames)\n"
           "  --stats N            N seeded headless runs with the autopilot and N doing nothing, and their\n"
           "                       figures (seeds 1..N or from --seed; --frames caps a run, default 10 min)\n"
           "  --record FILE        write the seed and every frame's input to FILE at the end\n"
           "  --screen NAME        headless: play to a screen first, for --screenshot: " +
           std::string(GameScreenNames()) +
           "\n"
           "  --replay FILE        play a recording back (its seed, scene and input) and print the result\n"
           "  --verify FILE        replay a recording headless and print its seed, distance, time and checkpoints,\n"
           "                       or why it cannot be trusted (another version of the game, damaged)\n"
           "  --bench-render       print frames per second, draw calls and triangles over a fixed camera\n"
           "                       flight (at --size), and the floor: one draw of as many triangles;\n"
           "                       with --autopilot, over the last 300 of --frames frames of a run\n"
           "  --leave-out PROGRAM  with --bench-render: draw nothing with this program (Chute/Water,\n"
           "                       Chute/SkyBackground, ...), to see what it costs; may be repeated\n"
           "  --help               this text\n"
           "controls: press (click, touch, Space or Enter) to start; drag sideways or hold the arrow keys (A/D) to steer;\n"
           "  Esc, P or the pause button pauses (Esc closes an open panel first); F11 toggles fullscreen\n";
}

// Values are stored as they are read, so after a false return options may hold part of the command
// line, and a caller should use it only after true. When an option with a value is repeated, the
// last one wins, except for --leave-out, which collects.
bool ParseOptions(std::span<const char* const> arguments, ChuteOptions& options, std::string& error) {
    // Whether an option a replay takes from its recording was given.
    bool played = false;
    // Whether an option other than --verify and --headless was given.
    bool other = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view flag = arguments[i];
        // Moves i past the value so that the loop does not take it for a flag. The next argument
        // is taken even if it starts with a dash: in "--frames -5" the -5 reaches the range check,
        // which gives the more exact error.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= arguments.size()) {
                error = "chute: " + std::string(flag) + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string_view text;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--autopilot") {
            options.autopilot = true;
        } else if (flag == "--report") {
            options.report = true;
        } else if (flag == "--one-run") {
            options.oneRun = true;
        } else if (flag == "--bench-render") {
            options.benchRender = true;
        } else if (flag == "--leave-out") {
            if (!value(text)) {
                return false;
            }
            options.leaveOut.emplace_back(text);
        } else if (flag == "--size") {
            if (!value(text)) {
                return false;
            }
            const std::size_t cross = text.find('x');
            // The npos test must come first. Without it "720" would pass as 720 by 720, because
            // npos + 1 wraps to 0 and both substr calls return the whole text. A second cross, as
            // in "1x2x3", fails because ReadNumber must use up all of "2x3".
            if (cross == std::string_view::npos || !ReadNumber(text.substr(0, cross), 1, options.width) ||
                !ReadNumber(text.substr(cross + 1), 1, options.height)) {
                error = "chute: --size takes a width and a height in pixels, as 720x1280, not \"" + std::string(text) + "\"";
                return false;
            }
        } else if (flag == "--samples") {
            if (!value(text)) {
                return false;
            }
            // The lower bound of 0 keeps the negative default, which leaves the choice to the
            // device, from being asked for by number. The upper bound is tested after the value is
            // stored.
            if (!ReadNumber(text, 0, options.samples) || options.samples > 16) {
                error = "chute: --samples takes a whole number from 0 to 16, not \"" + std::string(text) + "\"";
                return false;
            }
        } else if (flag == "--help" || flag == "-h") {
            // Only noted here: parsing goes on, so a bad option after --help is still an error.
            options.help = true;
        } else if (flag == "--frames") {
            // Read into a plain int because options.frames is optional and has to stay empty
            // unless the flag is given; each mode then picks its own default. Zero is a valid
            // count.
            int frames = 0;
            if (!value(text)) {
                return false;
            }
            if (!ReadNumber(text, 0, frames)) {
                error = "chute: --frames takes a whole number of 0 or more, not \"" + std::string(text) + "\"";
                return false;
            }
            options.frames = frames;
        } else if (flag == "--stats") {
            if (!value(text)) {
                return false;
            }
            // At least 1, since a stats of 0 means a normal launch.
            if (!ReadNumber(text, 1, options.stats)) {
                error = "chute: --stats takes a number of runs of 1 or more, not \"" + std::string(text) + "\"";
                return false;
            }
        } else if (flag == "--daily") {
            options.daily = true;
            // The date is optional, so the next argument is taken unless it starts with a dash:
            // "--daily --headless" leaves dailyDate empty, and Run fills in today's UTC date.
            if (i + 1 < arguments.size() && arguments[i + 1][0] != '-') {
                text = arguments[++i];
                if (!Game::DailyChute::IsDate(text)) {
                    error = "chute: --daily takes a date as 2026-05-01, not \"" + std::string(text) + "\"";
                    return false;
                }
                options.dailyDate = std::string(text);
            }
        } else if (flag == "--seed") {
            if (!value(text)) {
                return false;
            }
            // The bound is spelled as a std::uint32_t because ReadNumber deduces T from both low
            // and out; a plain 0 would not compile. For an unsigned T, "-1" is no number at all,
            // and 4294967296 overflows and is refused.
            if (!ReadNumber(text, std::uint32_t{0}, options.seed)) {
                error = "chute: --seed takes a whole number from 0 to 4294967295, not \"" + std::string(text) + "\"";
                return false;
            }
            // Kept apart from the value because 0 is a valid seed; Run draws one from the clock
            // only when this is false.
            options.seedGiven = true;
        } else if (flag == "--screen") {
            if (!value(text)) {
                return false;
            }
            if (!GameScreenNamed(text)) {
                error = "chute: --screen takes one of " + std::string(GameScreenNames()) + ", not \"" + std::string(text) +
                        "\"";
                return false;
            }
            options.screen = std::string(text);
        } else if (flag == "--scene" || flag == "--screenshot" || flag == "--data-dir" || flag == "--record" ||
                   flag == "--replay" || flag == "--verify") {
            if (!value(text)) {
                return false;
            }
            // An empty string stands for "not given" in these fields, so an empty value would
            // otherwise drop the option without a word.
            if (text.empty()) {
                error = "chute: " + std::string(flag) + " needs a value that is not empty";
                return false;
            }
            // The last case stands for --data-dir. A flag added to the condition above needs its
            // own case here, or its value lands in dataDir.
            std::string& target = flag == "--scene"        ? options.scene
                                  : flag == "--screenshot" ? options.screenshot
                                  : flag == "--record"     ? options.record
                                  : flag == "--replay"     ? options.replay
                                  : flag == "--verify"     ? options.verify
                                                           : options.dataDir;
            target = std::string(text);
        } else {
            error = "chute: unknown option \"" + std::string(flag) + "\"";
            return false;
        }
        // Reached only by accepted flags, as every failure returns earlier. --headless is harmless
        // beside --verify because Run turns it on anyway.
        other |= flag != "--verify" && flag != "--headless";
        played |= flag == "--seed" || flag == "--daily" || flag == "--scene" || flag == "--autopilot" || flag == "--record" ||
                  flag == "--stats" || flag == "--data-dir";
    }
    // This also catches --verify with --replay, since --replay counts as another option; Run would
    // overwrite replay with the verify path.
    if (!options.verify.empty() && other) {
        error = "chute: --verify replays the recording headless in a data folder of its own: leave out the other options";
        return false;
    }
    if (!options.replay.empty() && played) {
        error = "chute: --replay plays the recorded seed, scene, settings and input in a data folder of its own: leave out "
                "--seed, --daily, --scene, --autopilot, --record, --stats and --data-dir";
        return false;
    }
    // Run would replace the given seed with the one derived from the date.
    if (options.daily && options.seedGiven) {
        error = "chute: --daily rides the seed of the day: leave out --seed";
        return false;
    }
    if (options.oneRun && !options.headless) {
        error = "chute: --one-run plays headless: add --headless";
        return false;
    }
    // The screen is opened in RunHeadless, which Run does not reach when stats is above 0.
    if (!options.screen.empty() && (!options.headless || !options.replay.empty() || options.stats > 0)) {
        error = "chute: --screen opens a screen of a headless launch (with --screenshot to keep it): add --headless, "
                "leave out --replay and --stats";
        return false;
    }
    if (!options.leaveOut.empty() && !options.benchRender) {
        error = "chute: --leave-out measures what a program costs the render benchmark: add --bench-render";
        return false;
    }
    if (!options.record.empty() && options.stats > 0) {
        error = "chute: --record keeps one session: leave out --stats";
        return false;
    }
    return true;
}

} // namespace Chute
