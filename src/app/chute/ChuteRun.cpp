#include "app/chute/ChuteRun.h"

#include "app/chute/PlayStats.h"
#include "app/chute/RenderBenchmark.h"
#include "app/chute/ReplaySession.h"
#include "app/chute/RunSeeds.h"
#include "app/chute/ThrowawayDataFolder.h"
#include "engine/backend/AudioOutput.h"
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
#include "game/results/GameSaveData.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/results/RunReport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>

namespace Chute {
namespace {

namespace fs = std::filesystem;

// A desktop window's size, and that of headless screenshots and the render benchmark.
constexpr int defaultWidth = 1280;
constexpr int defaultHeight = 720;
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

void PrintResult(float finishedTime, std::ostream& out) {
    if (const auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>()) {
        out << Game::RunReport::Result(*tube, finishedTime) << '\n';
    }
}

// Which chute the run rides, first in a report, so that it can be ridden again.
void PrintSeed(std::uint32_t seed, std::ostream& out) {
    out << "seed " << seed << " (chute --seed " << seed << " rides this chute again)\n";
}

void StartAutopilot(const ChuteOptions& options) {
    if (!options.autopilot) {
        return;
    }
    if (auto* pilot = Engine::FindInScene<Game::Autopilot>(true)) {
        pilot->SetEnabled(true);
    }
}

// Runs the frames, printing the run once a simulated second (`everySecond`) and its result at
// the end (`result`) when asked, and returns the time the last finished run took. The tube is
// looked up each time: a restart reloads the scene.
float RunFrames(Engine::Application& app, int frames, bool everySecond, bool result, std::ostream& out) {
    float finishedTime = 0.0f;
    const auto finished = Game::PlayerCharacterTube::onFinishGame.Subscribe([&](int, float time) { finishedTime = time; });
    const int framesPerSecond = std::max(1, static_cast<int>(1.0 / app.frameTime() + 0.5));
    for (int frame = 1; frame <= frames; ++frame) {
        app.Step();
        if (everySecond && frame % framesPerSecond == 0) {
            if (const auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>()) {
                out << Game::RunReport::Describe(*tube) << '\n';
            }
        }
    }
    Game::PlayerCharacterTube::onFinishGame.Unsubscribe(finished);
    if (result) {
        PrintResult(finishedTime, out);
    }
    return finishedTime;
}

// No window: fixed frames as fast as they run; a screenshot opens an offscreen context only at
// the end.
int RunHeadless(const ChuteOptions& options, const std::string& scene, ReplaySession& session, std::ostream& out,
                std::ostream& err) {
    Engine::Screen::SetResolution(options.width, options.height);
    const RunSeeds seeds(options.seed, options.repeatChute);
    Engine::Application app({.frameTime = 1.0 / 60.0, .seed = options.seed});
    session.Attach(app);
    if (!app.Start(scene)) {
        err << "chute: the scene \"" << scene << "\" did not load\n";
        return 1;
    }
    StartAutopilot(options);
    if (options.report) {
        PrintSeed(options.seed, out);
    }
    const bool verifying = !options.verify.empty();
    const float finishedTime = RunFrames(app, session.Frames(options.frames, ChuteOptions::defaultHeadlessFrames),
                                         options.report, options.report || (session.replaying() && !verifying), out);
    if (!session.Finish(err)) {
        return 1;
    }
    if (verifying) {
        // What the recording shows, found by playing it: nothing in the file is taken on trust.
        if (const auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>()) {
            out << options.verify << ": seed " << options.seed << ": " << Game::RunReport::Result(*tube, finishedTime)
                << '\n';
            return 0;
        }
        err << options.verify << ": the scene \"" << scene << "\" has no tube to play\n";
        return 1;
    }
    // A simulated run's result, kept in the data folder across launches.
    out << "best distance: " << Game::GameSaveData::highDistance() << " m\n";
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
    std::string error;
    Engine::Backend::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    auto loop = Engine::Backend::DesktopLoop::Open(settings, error);
    if (loop == nullptr) {
        err << "chute: " << error << '\n';
        return 1;
    }
    // Without a sound device the game runs silent, with the null backend's system in its place.
    Engine::AudioOutput audio;
    audio.Open();
    // Sounds hold while the game is paused, whoever paused it (for as long as the device lives).
    struct HeldWithPause {
        Engine::Event<bool>::Id id;
        ~HeldWithPause() { Engine::Application::onPausedChanged.Unsubscribe(id); }
    } holdSounds{Engine::Application::onPausedChanged.Subscribe([&audio](bool paused) { audio.SetPaused(paused); })};
    Engine::Application::Settings appSettings;
    appSettings.seed = options.seed;
    for (Engine::Application::SystemChoice& choice : appSettings.systems) {
        if (choice.phase == Engine::FramePhase::Audio) {
            choice.system = &audio.system();
        }
    }
    appSettings.systems.push_back({Engine::FramePhase::Draw, &loop->renderer()});
    const RunSeeds seeds(options.seed, options.repeatChute);
    Engine::Application app(appSettings);
    session.Attach(app);
    if (!app.Start(scene)) {
        err << "chute: the scene \"" << scene << "\" did not load\n";
        return 1;
    }
    StartAutopilot(options);
    float finishedTime = 0.0f;
    const auto finished = Game::PlayerCharacterTube::onFinishGame.Subscribe([&](int, float time) { finishedTime = time; });
    loop->Run(app, session.Frames(options.frames, 0));
    Game::PlayerCharacterTube::onFinishGame.Unsubscribe(finished);
    if (session.replaying()) {
        PrintResult(finishedTime, out);
    }
    if (!session.Finish(err)) {
        return 1;
    }
    return options.screenshot.empty() ? 0 : Screenshot(loop->renderer(), options.screenshot, err);
}

} // namespace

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
    if (!options.dataDir.empty()) {
        Engine::DataFolder::SetPath(options.dataDir);
    }
    if (run.benchRender) {
        return RunRenderBenchmark(scene, run, defaultWidth, defaultHeight, out, err);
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
