/*
 * Measures how a scene plays by riding a range of seeds without a window, first with the autopilot
 * and then with nothing but the starting tap. RunPlayStats builds one SeedSet and hands it to
 * PlaySet twice, so both tables cover the same seeds and can be compared line by line. PlaySet
 * calls PlayRun per seed, prints each line as the run ends and summarises the collected runs.
 * PlayRun loads the scene afresh and shuts it down again, so a run's figures have to be copied out
 * before that shutdown.
 */
#include "app/chute/PlayStats.h"
#include "app/chute/RunSeeds.h"

#include "app/chute/ThrowawayDataFolder.h"

#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/MessageText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/PointerInput.h"
#include "game/play/Autopilot.h"
#include "game/results/DailyChute.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/results/RunTally.h"

#include <ostream>
#include <vector>

namespace Chute {
namespace {

// PlayRun copies the tally's bands unchanged into obstaclesPerHundredMetres, so a band of another
// length would silently skew the densities.
static_assert(Game::RunTally::bandLength == 100.0f, "runs hand on their obstacles per 100 m");

// The do-nothing run presses once, this many frames after the tube first sits on the water.
constexpr int startPressDelayFrames = 30;
constexpr int startFingerId = 3;

// Plays the seeds, printing each run's line as it ends; false after the first run that could
// not be played.
// The seeds of a set and how the set's first line names them.
struct SeedSet {
    std::vector<std::uint32_t> seeds;
    std::string name;
};

// Seeds from --seed on (1 without it), or the daily chutes of the days from --daily's on.
SeedSet SeedsOf(const ChuteOptions& options) {
    SeedSet set;
    const auto count = static_cast<std::uint32_t>(options.stats);
    if (options.daily) {
        // The range includes its first day, so 7 runs end 6 days after dailyDate.
        const std::string last = Game::DailyChute::DaysAfter(options.dailyDate, options.stats - 1);
        for (std::uint32_t i = 0; i < count; ++i) {
            set.seeds.push_back(Game::DailyChute::SeedOf(Game::DailyChute::DaysAfter(options.dailyDate, static_cast<int>(i))));
        }
        set.name = "the daily chutes of " + options.dailyDate + " to " + last;
        return set;
    }
    // With --stats 20 and no --seed the seeds are 1 to 20, and the name reads "seeds 1-20".
    const std::uint32_t first = options.seedGiven ? options.seed : 1u;
    for (std::uint32_t i = 0; i < count; ++i) {
        set.seeds.push_back(first + i);
    }
    set.name = "seeds " + std::to_string(first) + '-' + std::to_string(first + count - 1);
    return set;
}

bool PlaySet(const std::string& scene, const SeedSet& set, bool autopilot, int frameCap, std::vector<PlayedRun>& runs,
             std::ostream& out, std::ostream& err) {
    // Whole seconds by integer division: a cap of 5400 frames prints 90 s, one of 100 frames
    // prints 1 s.
    out << (autopilot ? "Autopilot" : "Doing nothing") << ": " << set.seeds.size() << " runs, " << set.name
        << ", each up to " << frameCap / 60 << " s\n";
    PrintRunHeader(out);
    for (const std::uint32_t seed : set.seeds) {
        std::string error;
        // The first failure ends the set without a summary; the lines of the runs before it are
        // already printed.
        const std::optional<PlayedRun> run = PlayRun(scene, seed, autopilot, frameCap, error);
        if (!run) {
            err << "chute: " << error << '\n';
            return false;
        }
        PrintRun(out, *run);
        runs.push_back(*run);
    }
    PrintSummary(out, Summarise(runs));
    return true;
}

} // namespace

std::optional<PlayedRun> PlayRun(const std::string& scene, std::uint32_t seed, bool autopilot, int frameCap,
                                 std::string& error) {
    // Seeded as `chute --seed S` seeds its run, so a line of the table can be watched again.
    const RunSeeds seeds(seed);
    // Fixed steps of 1/60 s tie the frame cap to game time, whatever the speed of the machine.
    // Being declared after the seeds, the application is destroyed before them.
    Engine::Application app({.frameTime = 1.0 / 60.0, .seed = seed});
    if (!app.Start(scene)) {
        error = "the scene " + Engine::MessageText::Quote(scene) + " did not load";
        return std::nullopt;
    }
    auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
    auto* pilot = Engine::FindInScene<Game::Autopilot>(true);
    // A missing autopilot matters only to the piloted set; the idle set can play a scene without
    // one.
    if (tube == nullptr || (autopilot && pilot == nullptr)) {
        error = "the scene " + Engine::MessageText::Quote(scene) + " has no " + (tube == nullptr ? "tube" : "autopilot") + " to play";
        Engine::SceneManager::Shutdown();
        return std::nullopt;
    }
    // Set either way, so that an autopilot the scene has enabled does not ride the idle run.
    if (pilot != nullptr) {
        pilot->SetEnabled(autopilot);
    }
    // Added before the first step, so the tally is there for the whole run.
    auto* tally = tube->sceneObject()->AddComponent<Game::RunTally>();

    PlayedRun run;
    run.seed = seed;
    float finishedTime = 0.0f;
    // The event is static and outlives this call while the handler writes to a local, hence the
    // Unsubscribe after the loop.
    const auto finished = Game::PlayerCharacterTube::onFinishGame.Subscribe([&](int, float time) { finishedTime = time; });
    int landedFrame = -1;
    for (int frame = 0; frame < frameCap && !tube->dead(); ++frame) {
        app.Step();
        // Only an idle run that has not started yet goes on to the tap below.
        if (autopilot || tube->startInput) {
            continue;
        }
        // Doing nothing still takes one touch to start, once the tube sits on the water.
        if (landedFrame < 0 && tube->onTrack()) {
            landedFrame = frame;
        }
        // If the tube is first on the track after frame 40, the tap comes after frame 70, for a
        // later step to read. It is repeated each frame until startInput is set.
        if (landedFrame >= 0 && frame - landedFrame >= startPressDelayFrames) {
            const Engine::Vector2 middle(0.5f * static_cast<float>(Engine::Screen::width()),
                                         0.5f * static_cast<float>(Engine::Screen::height()));
            // Pressed and released at one point, so the touch carries no drag.
            Engine::PointerInput::Press(middle, startFingerId);
            Engine::PointerInput::Release(middle, startFingerId);
        }
    }
    Game::PlayerCharacterTube::onFinishGame.Unsubscribe(finished);

    run.distance = tube->totalDistanceTraveled();
    // A dead tube's time is the one the finish event reported; a run cut off by the cap has had no
    // such end, so its clock is read instead.
    run.time = tube->dead() ? finishedTime : tube->runTime();
    run.checkpoints = tube->segmentIndex();
    run.holes = tally->holesTaken();
    run.pickups = tally->pickupsCollected();
    run.end = tube->deathCause();
    const auto bands = tally->obstaclesPerBand();
    run.obstaclesPerHundredMetres.assign(bands.begin(), bands.end());
    Engine::SceneManager::Shutdown();
    return run;
}

int RunPlayStats(const ChuteOptions& options, const std::string& scene, std::ostream& out, std::ostream& err) {
    // Held for the whole function, so both sets play in the same folder.
    std::optional<ThrowawayDataFolder> throwaway;
    if (options.dataDir.empty()) {
        throwaway.emplace("stats");
    }
    // Set before any run, since the idle tap is aimed at the middle of this screen.
    Engine::Screen::SetResolution(options.width, options.height);
    const SeedSet set = SeedsOf(options);
    const int frameCap = options.frames.value_or(ChuteOptions::defaultStatsFrames);
    std::vector<PlayedRun> piloted;
    std::vector<PlayedRun> idle;
    // A failed piloted set returns at once, and the idle set is not played.
    if (!PlaySet(scene, set, true, frameCap, piloted, out, err)) {
        return 1;
    }
    out << '\n';
    return PlaySet(scene, set, false, frameCap, idle, out, err) ? 0 : 1;
}

} // namespace Chute
