#include "app/chute/ChuteRun.h"

#include "app/chute/GameVersion.h"
#include "app/chute/PlayStats.h"
#include "app/chute/RenderBenchmark.h"
#include "app/chute/ReplaySession.h"
#include "app/chute/RunRecorder.h"
#include "app/chute/RunReporter.h"
#include "app/chute/RunSeeds.h"
#include "app/chute/ScreenTour.h"
#include "app/chute/ThrowawayDataFolder.h"
#include "app/chute/WindowedGame.h"
#include "engine/backend/DesktopLoop.h"
#include "engine/backend/Screenshot.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/MessageText.h"
#include "engine/core/Screen.h"
#include "engine/core/StartupHook.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "engine/services/UtcClock.h"
#include "game/play/Autopilot.h"
#include "game/results/DailyChute.h"
#include "game/results/GhostFile.h"
#include "game/results/RunReport.h"
#include "game/tube/PlayerCharacterTube.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>

namespace Chute {
namespace {

namespace fs = std::filesystem;

// How much of a path from the command line an error line keeps.
constexpr std::size_t pathQuoteLimit = 200;

// The content folder when nothing names one: ./content when there is one, else the checkout's.
std::string DefaultContentRoot() {
    if (const char* configured = std::getenv("CHUTE_CONTENT_DIR"); configured != nullptr && *configured != '\0') {
        return configured;
    }
    std::error_code ignored;
    if (fs::is_directory("content/scenes", ignored)) {
        return "content";
    }
    return CHUTE_DEFAULT_CONTENT_DIR;
}

int Screenshot(Engine::Backend::GlRenderer& renderer, const std::string& path, std::ostream& err) {
    std::string error;
    if (!Engine::Backend::SaveScreenshot(renderer, Engine::Screen::width(), Engine::Screen::height(), path, error)) {
        err << "chute: " << error << '\n';
        return 1;
    }
    return 0;
}

// The reporter hears of every frame's end, after the frame's sound.
void Report(Engine::Application& app, RunReporter& reporter) {
    app.AddPhaseHook(Engine::FramePhase::Audio, [&reporter] { reporter.FrameDone(); }, std::numeric_limits<int>::max());
}

// No window: fixed frames as fast as they run; a screenshot opens an offscreen context only at
// the end.
int RunHeadless(const ChuteOptions& options, const std::string& scene, ReplaySession& session, std::ostream& out,
                std::ostream& err) {
    Engine::Screen::SetResolution(options.width, options.height);
    const RunSeeds seeds(SeedsOf(options));
    RunReporter reporter(out, options.report, options.report || (session.replaying() && options.verify.empty()));
    Engine::Application app({.frameTime = 1.0 / 60.0, .seed = options.seed});
    session.Attach(app);
    std::optional<RunRecorder> runs;
    if (!session.replaying()) {
        runs.emplace(seeds).Attach(app);
    }
    Report(app, reporter);
    if (!app.Start(scene)) {
        err << "chute: the scene \"" << scene << "\" did not load\n";
        return 1;
    }
    StartAutopilot(options);
    reporter.Begin(options.seed);
    if (const std::optional<GameScreen> screen = GameScreenNamed(options.screen)) {
        std::string error;
        if (!OpenScreen(app, *screen, error)) {
            err << "chute: cannot open the " << options.screen << " screen: " << error << '\n';
            return 1;
        }
    }
    const int otherwise = !options.screen.empty() ? 0
                          : options.oneRun        ? ChuteOptions::defaultOneRunFrames
                                                  : ChuteOptions::defaultHeadlessFrames;
    const int frames = session.Frames(options.frames, otherwise);
    for (int frame = 0; frame < frames && !(options.oneRun && reporter.finishedRuns() > 0); ++frame) {
        app.Step();
    }
    if (!session.Finish(err)) {
        return 1;
    }
    if (!options.verify.empty()) {
        // What the recording shows, found by playing it: nothing in the file is taken on trust.
        if (const auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>()) {
            out << options.verify << ": seed " << options.seed << ": "
                << Game::RunReport::Result(*tube, reporter.finishedTime()) << '\n';
            return 0;
        }
        err << options.verify << ": the scene \"" << scene << "\" has no tube to play\n";
        return 1;
    }
    // The run's result and the best distance, kept in the data folder across launches.
    reporter.End();
    if (options.screenshot.empty()) {
        return 0;
    }
    std::string error;
    Engine::Backend::WindowSettings hidden;
    hidden.hidden = true;
    hidden.width = options.width;
    hidden.height = options.height;
    auto window = Engine::Backend::Window::Open(hidden, error);
    Engine::Backend::GlRenderer renderer;
    if (window == nullptr || !renderer.Start(error)) {
        err << "chute: " << error << '\n';
        return 1;
    }
    Engine::Screen::SetResolution(options.width, options.height);
    return Screenshot(renderer, options.screenshot, err);
}

int RunWindowed(const ChuteOptions& options, const std::string& scene, ReplaySession& session, std::ostream& out,
                std::ostream& err) {
    WindowedGame game;
    if (!game.Open(options, session, err)) {
        return 1;
    }
    const bool reporting = options.report || session.replaying();
    RunReporter reporter(out, options.report, reporting);
    if (reporting) {
        Report(game.app(), reporter);
    }
    if (!game.Start(options, scene, err)) {
        return 1;
    }
    reporter.Begin(options.seed);
    game.loop().Run(game.app(), session.Frames(options.frames, 0));
    if (reporting) {
        reporter.End();
    }
    if (!session.Finish(err)) {
        return 1;
    }
    return options.screenshot.empty() ? 0 : Screenshot(game.loop().renderer(), options.screenshot, err);
}

} // namespace

RunSeeds::State SeedsOf(const ChuteOptions& options) {
    return {options.seed, options.repeatChute, options.loadsBefore, options.runsBefore};
}

void StartAutopilot(const ChuteOptions& options) {
    if (!options.autopilot) {
        return;
    }
    if (auto* pilot = Engine::FindInScene<Game::Autopilot>(true)) {
        pilot->SetEnabled(true);
    }
}

bool ResolveScene(const std::string& scene, std::string& contentRoot, std::string& sceneName, std::string& error) {
    const fs::path path(scene);
    if (path.extension() != ".json") {
        contentRoot = DefaultContentRoot();
        sceneName = scene;
        return true;
    }
    std::error_code failure;
    if (!fs::is_regular_file(path, failure)) {
        error = "chute: there is no scene file " + Engine::MessageText::Quote(scene, pathQuoteLimit);
        return false;
    }
    const fs::path folder = fs::absolute(path, failure).parent_path();
    if (folder.filename() != "scenes") {
        error = "chute: a scene file lies in a folder named scenes inside its content folder, not " +
                Engine::MessageText::Quote(scene, pathQuoteLimit);
        return false;
    }
    contentRoot = folder.parent_path().string();
    sceneName = path.stem().string();
    return true;
}

int Run(const ChuteOptions& options, std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << Usage();
        return 0;
    }
    // A replay's seed, scene and screen are the recording's; a verification is a headless replay.
    ChuteOptions run = options;
    if (!run.verify.empty()) {
        run.replay = run.verify;
        run.headless = true;
    }
    ReplaySession session;
    if (!session.Load(run, err)) {
        return 1;
    }
    if (!session.replaying()) {
        // The launch's day is the one asked for, or today's (UTC); a replay keeps its recording's.
        if (run.dailyDate.empty()) {
            run.dailyDate = Engine::UtcClock::DateText(Engine::UtcClock::NowTicks());
        }
        if (run.daily && run.stats == 0) {
            run.seed = Game::DailyChute::SeedOf(run.dailyDate);
        } else if (!run.seedGiven && run.stats == 0 && !run.benchRender) {
            run.seed = RunSeeds::FromClock();
        }
        // A chute named on the command line is raced on: every run rides it again.
        run.repeatChute = run.seedGiven || run.daily;
    }
    Game::DailyChute::SetLaunch(run.dailyDate, run.daily);
    std::string contentRoot;
    std::string scene;
    std::string error;
    if (!ResolveScene(run.scene, contentRoot, scene, error)) {
        err << error << '\n';
        return 1;
    }
    Engine::Resources::SetContentRoot(contentRoot);
    // Ghosts are paths along a chute as this content and code lay it; the digest is taken only
    // when a ghost is first read or written.
    Game::GhostFile::SetGameVersionSource([contentRoot] { return GameVersionOf(contentRoot); });
    if (!options.dataDir.empty()) {
        Engine::DataFolder::SetPath(options.dataDir);
    }
    if (run.benchRender) {
        return RunRenderBenchmark(scene, run, run.width, run.height, out, err);
    }
    if (!session.Check(run, contentRoot, err)) {
        return 1;
    }
    // A replay plays with the recorded preferences and leaves the player's files alone.
    std::optional<ThrowawayDataFolder> replayFolder;
    if (session.replaying()) {
        replayFolder.emplace("replay");
    }
    const int result = run.stats > 0  ? RunPlayStats(run, scene, out, err)
                       : run.headless ? RunHeadless(run, scene, session, out, err)
                                      : RunWindowed(run, scene, session, out, err);
    // A clean exit: the services write what they still hold (a best a save could not write,
    // the stored preferences).
    Engine::StartupHook::ShutDownAll();
    Engine::Services::ShutDown();
    return result;
}

} // namespace Chute
