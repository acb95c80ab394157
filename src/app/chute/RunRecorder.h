#pragma once

#include "app/chute/RunSeeds.h"
#include "engine/core/EngineSystem.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Application;
}

namespace Chute {

// Keeps the latest scene load of a launch, and the run played in it, as a recording of its own,
// so that one run can be replayed and verified alone although other runs came before it in the
// launch. At every load it starts a fresh recording and notes what a fresh launch needs to
// stand where this one stands: the game's clock (it runs on across loads), the stored
// preferences, the chute's seed and the loads and runs before (RunSeeds), and the daily choice
// and day.
//
// When a run on the daily chute finishes beyond the day's kept best (or at it, when no recording
// of the best is kept), its recording is kept in the data folder as "daily-YYYY-MM-DD.chr",
// written through a temporary file renamed over the old one, so that `chute --verify` of it
// plays to the distance the day's board shows. A scene's recording is bounded (maxFrames,
// maxInputs): past either it stops, and its run is not kept.
//
// It records as the input phase's recorder does (before the event system), allocating nothing
// in a frame until a chunk fills.
class RunRecorder final : public Engine::EngineSystem {
public:
    // Two hours of 60 frames a second, and twice as many pointer events and key changes: the
    // file stays far under InputRecordingFile::maxFileSize.
    static constexpr std::size_t maxFrames = std::size_t{2} * 60 * 60 * 60;
    static constexpr std::size_t maxInputs = 2 * maxFrames;

    explicit RunRecorder(const RunSeeds& seeds);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Joins the application's input phase, before its first scene loads.
    void Attach(Engine::Application& app);
    void Step(Engine::FramePhase phase) override;

    // The recording of the latest load up to now, made by `gameVersion`; false (and nothing
    // set) when it outgrew its bounds.
    bool CopyTo(Engine::InputRecording& recording, const Engine::InputRecording::GameVersion& gameVersion) const;

    // Where the day's best run is kept.
    static std::string DailyPathOf(std::string_view day);
    // Replaces the day's kept run; false with one line when it cannot be written (the old one
    // is then kept).
    static bool KeepDaily(const Engine::InputRecording& recording, std::string_view day, std::string& error);

private:
    void SceneBuilt();
    void RunStarted();
    void RunFinished(int distance, float time);
    bool full() const;

    const RunSeeds& _seeds;
    Engine::InputRecorder _recorder;
    bool _outgrown = false;
    // As the latest load found them.
    Engine::TimeReading _clock;
    std::vector<std::pair<std::string, int>> _preferences;
    std::string _scene;
    bool _daily = false;
    std::string _day;
    // The day's best as the run started (the save data takes in the run as it ends).
    int _dailyBestBefore = 0;
    bool _runStarted = false;
    // The content's digest, taken when a run is first kept (the content stays as it is meanwhile).
    std::optional<Engine::InputRecording::GameVersion> _gameVersion;
};

} // namespace Chute
