/*
 * Checks that a recorded run plays back to the same run. One half launches the chute program
 * through RunChute, passes recordings between launches as files in a temporary folder, and
 * compares the printed result lines and error texts. The other half runs the engine inside the
 * test process, where GameRun records the game scene and plays it back, and Drawer writes down
 * what the shared random generator hands out. Both halves rest on a run depending on nothing but
 * its seed, settings and inputs. The in-process runs share the scene manager and the generator, so
 * one has to be shut down before the next begins.
 */
#include "ChuteProgram.h"
#include "app/chute/GameVersion.h"
#include "app/chute/RunSeeds.h"
#include "support/AllocationCounter.h"
#include "support/ServicesTestSupport.h"

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Script.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecordingFile.h"
#include "game/play/Autopilot.h"
#include "game/results/RunSeed.h"
#include "game/tube/PlayerCharacterTube.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>

namespace {

using Output = Testing::ChuteOutput;
using Testing::RunChute;

// The line that tells how the run ended.
std::string ResultLine(const std::string& out) {
    std::istringstream lines(out);
    std::string line;
    std::string result;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. A later match replaces an earlier one, and output without such a line gives
        // an empty string.
        if (line.rfind("Run over: ", 0) == 0 || line.rfind("Still riding: ", 0) == 0) {
            result = line;
        }
    }
    return result;
}

// Distances are compared as printed text, so two runs count as the same when their whole result
// lines agree.
TEST(Replay, ARecordedAutopilotRunPlaysBackToTheSameDistanceAndReportsIt) {
    Testing::TemporaryDataFolder folder;
    const std::string file = folder.File("run.chr");
    const Output recorded =
        RunChute({"--headless", "--autopilot", "--seed", "3", "--frames", "2400", "--report", "--record", file.c_str()});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string result = ResultLine(recorded.out);
    // ResultLine gives an empty string when no result was printed, and two empty strings would
    // compare equal below. This makes sure there is something to compare.
    ASSERT_NE(result.find("game distance"), std::string::npos) << recorded.out;

    // No seed, frame count or report switch is given here: the seed and the length have to come
    // out of the recording.
    const Output replayed = RunChute({"--headless", "--replay", file.c_str()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.err, "");
    EXPECT_EQ(ResultLine(replayed.out), result);

    // Recording changes nothing in the run itself.
    const Output plain = RunChute({"--headless", "--autopilot", "--seed", "3", "--frames", "2400", "--report"});
    EXPECT_EQ(ResultLine(plain.out), result);
}

// The seed a report names on its first line.
std::string ReportedSeed(const std::string& out) {
    const std::string prefix = "seed ";
    if (out.rfind(prefix, 0) != 0) {
        return "";
    }
    // The count is the distance from the end of the prefix to the next space. For "seed 21 ..."
    // the space is at 7 and the prefix is 5 long, so two characters, "21", are returned.
    return out.substr(prefix.size(), out.find(' ', prefix.size()) - prefix.size());
}

// The first launch is both reported and recorded, so its chute can be ridden again in two ways:
// from the printed seed and from the file.
TEST(Replay, WithoutASeedEveryLaunchRidesAChuteOfItsOwnThatItsReportedSeedRidesAgain) {
    Testing::TemporaryDataFolder folder;
    const std::string file = folder.File("run.chr");
    const Output first =
        RunChute({"--headless", "--autopilot", "--frames", "1500", "--report", "--record", file.c_str()});
    const Output second = RunChute({"--headless", "--autopilot", "--frames", "1500", "--report"});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string seed = ReportedSeed(first.out);
    ASSERT_NE(seed, "") << first.out;
    EXPECT_NE(ReportedSeed(second.out), seed);
    // The runs part ways somewhere (the first stretch of a chute can ride alike to the metre).
    EXPECT_NE(second.out.substr(second.out.find('\n')), first.out.substr(first.out.find('\n')));

    // The seed goes back in exactly as it was printed, which also shows that the report's form of
    // it is one the command line accepts.
    const Output again = RunChute({"--headless", "--autopilot", "--seed", seed.c_str(), "--frames", "1500", "--report"});
    EXPECT_EQ(ReportedSeed(again.out), seed);
    EXPECT_EQ(ResultLine(again.out), ResultLine(first.out));
    // The recording kept the seed it drew.
    const Output replayed = RunChute({"--headless", "--replay", file.c_str(), "--report"});
    EXPECT_EQ(ReportedSeed(replayed.out), seed);
    EXPECT_EQ(ResultLine(replayed.out), ResultLine(first.out));
}

// Reads the files directly inside the folder, keyed by name. The map sorts them, so two snapshots
// compare equal whatever order the directory is listed in, and a file added, removed or changed
// makes them differ.
std::map<std::string, std::vector<std::uint8_t>> FilesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The default-constructed iterator marks the end of the stream. Together with the binary
        // mode this takes the bytes as they are, with no whitespace skipped.
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
}

TEST(Replay, AReplayPlaysWithTheRecordedSettingsAndLeavesThePlayersFilesAlone) {
    Testing::TemporaryDataFolder folder;
    const std::string player = folder.File("player");
    std::filesystem::create_directories(player);
    // The player steers with twice the tuned sensitivity; the replay's own folder knows nothing of it.
    folder.Write("player/preferences.json", "{\"_steeringSensitivityPercent\": 200}\n");
    const std::string file = folder.File("run.chr");
    const Output recorded = RunChute({"--headless", "--autopilot", "--seed", "8", "--frames", "1800", "--report",
                                      "--data-dir", player.c_str(), "--record", file.c_str()});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    // Taken after the recording launch, which was given this folder as its own and may write to
    // it. Only changes made by the replay count.
    const auto before = FilesIn(player);

    // Launched without the player's data folder, so the doubled sensitivity can reach this run
    // only through the recording. With another sensitivity the same input would steer differently
    // and the result lines would part.
    const Output replayed = RunChute({"--headless", "--replay", file.c_str()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(ResultLine(replayed.out), ResultLine(recorded.out));
    EXPECT_EQ(FilesIn(player), before);
}

TEST(Replay, AFileThatCannotBePlayedOrWrittenIsRefusedWithOneLineBeforeAnythingRuns) {
    Testing::TemporaryDataFolder folder;
    Engine::InputRecording recording;
    recording.scene = "Game";
    recording.gameVersion = Chute::GameVersionOf(CHUTE_SOURCE_DIR "/content");
    // One frame of a sixtieth of a second is enough for a playable recording. It ends before a run
    // begins, which is why "No run: " is expected below.
    recording.frames = {{1.0 / 60.0, 0}};
    const std::vector<std::uint8_t> good = Engine::InputRecordingFile::Encode(recording);
    folder.Write("good.chr", good);
    std::vector<std::uint8_t> flipped = good;
    // Changes a single bit. The byte has to be one whose damage is reported as a checksum
    // mismatch, because the message is compared word for word further down.
    flipped[30] ^= 1u;
    folder.Write("flipped.chr", flipped);
    folder.Write("cut.chr", std::vector<std::uint8_t>(good.begin(), good.end() - 20));
    folder.Write("notes.txt", "a shopping list\n");
    // Encoded again after the change, so the checksum fits the contents and the version is the
    // only thing left to refuse.
    recording.gameVersion = {};
    folder.Write("older.chr", Engine::InputRecordingFile::Encode(recording));

    const std::string goodPath = folder.File("good.chr");
    // The untouched recording is played first, so the refusals below can be put down to what was
    // changed in each copy.
    const Output played = RunChute({"--headless", "--replay", goodPath.c_str()});
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.out.rfind("No run: ", 0), 0u) << played.out;

    const struct {
        const char* file;
        const char* problem;
    } refused[] = {
        {"older.chr", "recorded by another version of the game"},
        {"flipped.chr", "damaged (checksum mismatch)"},
        {"cut.chr", "damaged (truncated)"},
        {"notes.txt", "not a replay of this game"},
        {"missing.chr", "there is no such file"},
    };
    for (const auto& c : refused) {
        const std::string path = folder.File(c.file);
        const Output output = RunChute({"--headless", "--replay", path.c_str()});
        EXPECT_EQ(output.status, 1) << c.file;
        // The whole error output is compared, so a second line or a missing newline fails as well.
        EXPECT_EQ(output.err, path + ": " + c.problem + "\n");
        EXPECT_EQ(output.out, "") << c.file << ": something ran";
    }

    const std::string unwritable = folder.File("no/such/folder/run.chr");
    // The folders in this path were not created, so the recording has nowhere to go.
    const Output output = RunChute({"--headless", "--record", unwritable.c_str()});
    EXPECT_EQ(output.status, 1);
    // Only the beginning is fixed, as the reason in the brackets is left open. The newline count
    // below still holds the message to one line.
    EXPECT_EQ(output.err.rfind(unwritable + ": cannot be written (", 0), 0u) << output.err;
    EXPECT_EQ(std::count(output.err.begin(), output.err.end(), '\n'), 1);
    EXPECT_EQ(output.out, "");
}

// Verification has to work from the contents of the file: what it prints is the run it played, not
// a result somebody claims for it.
TEST(Verify, ARecordingIsPlayedToWhatItShowsAndADoctoredOneIsRefusedOrShowsWhatItReallyDid) {
    Testing::TemporaryDataFolder folder;
    const std::string file = folder.File("run.chr");
    const Output recorded = RunChute({"--headless", "--autopilot", "--seed", "5", "--frames", "3000", "--report",
                                      "--record", file.c_str()});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string result = ResultLine(recorded.out);
    ASSERT_NE(result.find("game distance"), std::string::npos) << recorded.out;

    const Output verified = RunChute({"--verify", file.c_str()});
    ASSERT_EQ(verified.status, 0) << verified.err;
    EXPECT_EQ(verified.err, "");
    // One line: the file, its seed and the run as the replay ended it (distance, time, checkpoints).
    EXPECT_EQ(verified.out, file + ": seed 5: " + result + "\n");

    Engine::InputRecording recording;
    std::string error;
    ASSERT_TRUE(Engine::InputRecordingFile::Read(file, recording, error)) << error;
    // A byte changed without the checksum, and a run on another seed passed off as this one (its
    // checksum made anew, as anyone can): the first is refused, the second shows the run it holds.
    std::vector<std::uint8_t> flipped = Engine::InputRecordingFile::Encode(recording);
    // The middle of the encoded bytes moves with the length of the recording, so this index is in
    // range for any recording that is not empty.
    flipped[flipped.size() / 2] ^= 4u;
    folder.Write("flipped.chr", flipped);
    Engine::InputRecording reseeded = recording;
    reseeded.seed = 6;
    folder.Write("reseeded.chr", Engine::InputRecordingFile::Encode(reseeded));
    Engine::InputRecording foreign = recording;
    // The version is changed before encoding, so the checksum matches and the refusal has to come
    // from the version check.
    foreign.gameVersion[0] ^= 1u;
    folder.Write("foreign.chr", Engine::InputRecordingFile::Encode(foreign));

    for (const auto& [name, problem] : {std::pair{"flipped.chr", "damaged (checksum mismatch)"},
                                       std::pair{"foreign.chr", "recorded by another version of the game"}}) {
        const std::string path = folder.File(name);
        const Output refused = RunChute({"--verify", path.c_str()});
        EXPECT_EQ(refused.status, 1) << name;
        EXPECT_EQ(refused.err, path + ": " + problem + "\n");
        EXPECT_EQ(refused.out, "") << name;
    }
    const std::string reseededPath = folder.File("reseeded.chr");
    const Output other = RunChute({"--verify", reseededPath.c_str()});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(other.out.rfind(reseededPath + ": seed 6: ", 0), 0u) << other.out;
    // The same inputs on the chute of seed 6 must not end in the line that seed 5 gave.
    EXPECT_EQ(other.out.find(result), std::string::npos) << "the claimed run was taken on trust";
}

TEST(DailyChute, OneDayRidesOneChuteAnotherDayAnotherAndARecordingKeepsItsDay) {
    Testing::TemporaryDataFolder folder;
    auto ride = [&](const char* day, const char* record) {
        std::vector<const char*> arguments = {"--headless", "--autopilot", "--daily", day, "--frames", "2400", "--report"};
        if (record != nullptr) {
            arguments.push_back("--record");
            arguments.push_back(record);
        }
        const Output output = RunChute(arguments);
        // An ASSERT macro returns without a value and would not compile in a lambda that returns a
        // string, so a failure is noted here and the ride goes on.
        EXPECT_EQ(output.status, 0) << output.err;
        return output.out;
    };
    const std::string file = folder.File("daily.chr");
    const std::string first = ride("2026-05-01", file.c_str());
    // The day's seed is the one the report names.
    EXPECT_EQ(first.rfind("seed 1605626279 ", 0), 0u) << first;
    // Ridden without recording, so the match also shows that recording left the daily run as it
    // was.
    const std::string again = ride("2026-05-01", nullptr);
    const std::string otherDay = ride("2026-05-02", nullptr);
    ASSERT_NE(ResultLine(first).find("game distance"), std::string::npos) << first;
    EXPECT_EQ(ResultLine(again), ResultLine(first));
    EXPECT_NE(ResultLine(otherDay), ResultLine(first));

    const Output verified = RunChute({"--verify", file.c_str()});
    ASSERT_EQ(verified.status, 0) << verified.err;
    EXPECT_EQ(verified.out, file + ": seed 1605626279: " + ResultLine(first) + "\n");
    Engine::InputRecording recording;
    std::string error;
    ASSERT_TRUE(Engine::InputRecordingFile::Read(file, recording, error)) << error;
    // Compared as a vector, so the order of the entries counts too. The day is packed into one
    // decimal number: 2026 * 10000 + 5 * 100 + 1 = 20260501.
    const std::vector<std::pair<std::string, int>> launch = {
        {"repeatChute", 1}, {"daily", 1}, {"day", 20260501}, {"loads", 0}, {"runs", 0}};
    EXPECT_EQ(recording.launch, launch);
}

// Draws from the shared generator when it is created and when it starts, as the track's
// generator does.
class Drawer final : public Engine::Script {
public:
    // Static, because the scene creates the drawers and a second load brings a new one; the
    // numbers have to outlast them both. Each session clears the list first.
    static inline std::vector<std::uint32_t> drawn;

protected:
    void OnCreate() override { drawn.push_back(Engine::Random::NextUInt()); }
    void Start() override { drawn.push_back(Engine::Random::NextUInt()); }
};

TEST(RunSeeds, EveryLoadAndRunDrawsFromItsOwnSeedWhateverWasDrawnBefore) {
    Engine::SceneManager::RegisterSceneSource("Drawing", [](Engine::Scene& scene, std::string&) {
        scene.CreateSceneObject("Drawer")->AddComponent<Drawer>();
        return true;
    });
    // Two loads with a run each; `between` draws in between (a save file's masks, menus).
    auto session = [](int between) {
        Drawer::drawn.clear();
        std::vector<std::uint32_t> runs;
        // Set up before the first load, so that both loads and both runs happen while it is there
        // to seed them.
        Chute::RunSeeds seeds(5);
        Engine::Application app({.seed = 5, .systems = {}});
        EXPECT_TRUE(app.Start("Drawing"));
        for (int load = 0; load < 2; ++load) {
            app.Step();
            // These draws come between the load and the start of its run. The loop after the run's
            // own draw does the same ahead of the next load, so both kinds of reseeding are put to
            // the test.
            for (int i = 0; i < between; ++i) {
                Engine::Random::NextUInt();
            }
            // The scene holds no tube, so the test raises the start event itself. The draw right
            // after it is the first one of the run.
            Game::PlayerCharacterTube::onStartGame.Raise();
            runs.push_back(Engine::Random::NextUInt());
            // What reports the run names its chute.
            EXPECT_EQ(Game::RunSeed::seed(), 5u);
            EXPECT_EQ(Game::RunSeed::run(), load + 1);
            for (int i = 0; i < between; ++i) {
                Engine::Random::NextUInt();
            }
            if (load == 0) {
                EXPECT_TRUE(Engine::SceneManager::LoadSceneNow("Drawing"));
            }
        }
        Engine::SceneManager::Shutdown();
        std::vector<std::uint32_t> all = Drawer::drawn;
        // The drawers' numbers come first and the runs' last: 0 and 1 are the first load's
        // creation and start, 2 and 3 the second load's, 4 and 5 the first draws of the two runs.
        all.insert(all.end(), runs.begin(), runs.end());
        return all;
    };
    const std::vector<std::uint32_t> quiet = session(0);
    EXPECT_EQ(session(3), quiet);
    EXPECT_EQ(session(17), quiet);
    // The first load starts from the program's seed itself; the others each from one of their own.
    Engine::Random::Seed(5);
    // Two loads with two draws each and two runs with one each make six. The indexing below relies
    // on it.
    ASSERT_EQ(quiet.size(), 6u);
    EXPECT_EQ(quiet[0], Engine::Random::NextUInt());
    EXPECT_NE(quiet[2], quiet[0]);
    EXPECT_NE(quiet[4], quiet[5]);
    // The registration is shared by the whole process and would otherwise still be there for later
    // tests.
    Engine::SceneManager::UnregisterSceneSource("Drawing");
}

// The game scene with the program's seeding, recording or playing its input.
class GameRun {
public:
    GameRun(std::uint32_t seed, bool runSeeds) : _app({.frameTime = 1.0 / 60.0, .seed = seed}) {
        if (runSeeds) {
            _seeds = std::make_unique<Chute::RunSeeds>(seed);
        }
        Engine::Resources::InstallSceneLoader();
        Engine::Screen::SetResolution(1280, 720);
        Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    }
    // The body runs before the members are destroyed, so the scene is shut down while the
    // application and the seeds still exist.
    ~GameRun() { Engine::SceneManager::Shutdown(); }

    // Takes the base type so that a wrapper such as CountedRecorder can be passed in. The system
    // is added before the scene starts, so the first frame is recorded too.
    bool Record(Engine::EngineSystem& recorder) {
        _app.AddSystem(Engine::FramePhase::Input, recorder, Engine::InputRecorder::inputPhaseOrder);
        if (!Start()) {
            return false;
        }
        auto* pilot = Engine::FindInScene<Game::Autopilot>(true);
        if (pilot == nullptr) {
            return false;
        }
        pilot->SetEnabled(true);
        return true;
    }
    // The player takes the recorder's place in the input phase, so input arrives at the same point
    // of a frame as it was taken. The autopilot is not switched on here: the steering has to come
    // from the recording.
    bool Play(Engine::InputPlayer& player) {
        _app.AddSystem(Engine::FramePhase::Input, player, Engine::InputRecorder::inputPhaseOrder);
        _app.SetFrameSource(&player);
        return Start();
    }
    // In every frame while the tube waits for its run, before the frame's updates.
    void DrawWhileWaiting(int draws) {
        _app.AddPhaseHook(Engine::FramePhase::Update, [this, draws] {
            // The tube is null until Start has found it, and the condition is tested before each
            // draw, so the extra draws stop once the run has begun.
            for (int i = 0; i < draws && _tube != nullptr && !_tube->startInput; ++i) {
                Engine::Random::NextUInt();
            }
        });
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            _app.Step();
        }
    }
    Engine::Application& app() { return _app; }
    // Valid only after Record or Play has returned true; before that there is no tube to refer to.
    const Game::PlayerCharacterTube& tube() const { return *_tube; }

private:
    bool Start() {
        if (!_app.Start("Game")) {
            return false;
        }
        _tube = Engine::FindInScene<Game::PlayerCharacterTube>();
        return _tube != nullptr;
    }

    // Declared before the application, so it is destroyed after it.
    std::unique_ptr<Chute::RunSeeds> _seeds;
    Engine::Application _app;
    Game::PlayerCharacterTube* _tube = nullptr;
};

// The recorder, counting what its steps allocate from a given frame on.
class CountedRecorder final : public Engine::EngineSystem {
public:
    Engine::InputRecorder recorder;
    bool counting = false;
    std::size_t allocations = 0;

    void Step(Engine::FramePhase phase) override {
        // Reset right before the recorder's step, so allocations made by the rest of the frame are
        // not counted against it.
        _counter.Reset();
        recorder.Step(phase);
        allocations += counting ? _counter.count() : 0;
    }

private:
    Testing::AllocationCounter _counter;
};

TEST(Replay, DrawsBeforeTheRunStartsNeverShiftTheReplayAndRecordingAllocatesNothingOnceWarm) {
    constexpr std::uint32_t seed = 21;
    Engine::InputRecording recording;
    std::uint32_t recordedDistance = 0;
    {
        GameRun run(seed, true);
        CountedRecorder counted;
        ASSERT_TRUE(run.Record(counted));
        run.Step(60);
        counted.counting = true;
        // 70 seconds at 60 frames each are 4200 counted frames, after the 60 that were left out as
        // warm-up.
        run.Step(60 * 70);
        // The autopilot drags its finger now and then; no frame allocated.
        EXPECT_EQ(counted.allocations, 0u);
        EXPECT_EQ(counted.recorder.chunkCount(), 2u);
        ASSERT_TRUE(run.tube().startInput);
        // Kept as bits, so the replay has to match exactly and not just to within rounding.
        // Declared outside the block because the first run must be gone before the second one
        // starts.
        recordedDistance = std::bit_cast<std::uint32_t>(run.tube().totalDistanceTraveled());
        EXPECT_GT(run.tube().totalDistanceTraveled(), 100.0f);
        // Copied out here because the recorder goes out of scope with this block.
        counted.recorder.CopyTo(recording);
    }
    EXPECT_GT(recording.inputs.size(), 100u);

    GameRun run(seed, true);
    Engine::InputPlayer player(std::move(recording));
    ASSERT_TRUE(run.Play(player));
    // Only the replay draws, in every frame before the run starts (menus, idle animation would).
    run.DrawWhileWaiting(5);
    // The recording was moved into the player, so its length is read from there. One step for each
    // recorded frame uses it up exactly, which finished() then confirms.
    run.Step(static_cast<int>(player.recording().frames.size()));
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(run.tube().totalDistanceTraveled()), recordedDistance);
}

} // namespace
