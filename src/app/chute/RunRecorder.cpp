/*
 * Follows the game through three static events and one input-phase system. A built scene wipes the
 * recorder and notes the state that load began from, each step then adds a frame, and a finished
 * daily run may turn the result into a file. CopyTo joins the noted state with the recorded
 * frames, so both describe the same load. Reaching a bound ends recording until the next scene is
 * built.
 */
#include "app/chute/RunRecorder.h"

#include "app/chute/GameVersion.h"
#include "app/chute/RecordedLaunch.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecordingFile.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"
#include "game/results/DailyChute.h"
#include "game/results/GameSaveData.h"
#include "game/tube/PlayerCharacterTube.h"

namespace Chute {

RunRecorder::RunRecorder(const RunSeeds& seeds) : _seeds(seeds) {
    Engine::SceneManager::onSceneBuilt.Subscribe<&RunRecorder::SceneBuilt>(this);
    Game::PlayerCharacterTube::onStartGame.Subscribe<&RunRecorder::RunStarted>(this);
    Game::PlayerCharacterTube::onFinishGame.Subscribe<&RunRecorder::RunFinished>(this);
}

// The events are static and refer to this object, so each subscription made in the constructor has
// to be undone here.
RunRecorder::~RunRecorder() {
    Engine::SceneManager::onSceneBuilt.Unsubscribe<&RunRecorder::SceneBuilt>(this);
    Game::PlayerCharacterTube::onStartGame.Unsubscribe<&RunRecorder::RunStarted>(this);
    Game::PlayerCharacterTube::onFinishGame.Unsubscribe<&RunRecorder::RunFinished>(this);
}

void RunRecorder::Attach(Engine::Application& app) {
    app.AddSystem(Engine::FramePhase::Input, *this, Engine::InputRecorder::inputPhaseOrder);
}

bool RunRecorder::full() const {
    return _recorder.frameCount() >= maxFrames || _recorder.inputCount() >= maxInputs;
}

void RunRecorder::Step(Engine::FramePhase phase) {
    if (_outgrown) {
        return;
    }
    // Stopped while a frame still fits: a frame's inputs number a handful.
    if (full()) {
        // The flag stays set until the next load, and CopyTo refuses from here on. The bound is
        // tested before a frame is recorded, so a load of exactly maxFrames (432000) frames can
        // still be copied; the step after it is the one that gives up.
        _outgrown = true;
        return;
    }
    _recorder.Step(phase);
}

void RunRecorder::SceneBuilt() {
    // Nothing of this load's frames has run yet: the clock and the choices are what the load saw.
    _recorder.Clear();
    _outgrown = false;
    _clock = Engine::Time::reading();
    _preferences = Engine::Preferences::All();
    _scene = Engine::SceneManager::activeSceneName();
    _daily = Game::DailyChute::chosen();
    _day = Game::DailyChute::day();
    _runStarted = false;
}

void RunRecorder::RunStarted() {
    _runStarted = true;
    _dailyBestBefore = Game::GameSaveData::highDistance();
}

bool RunRecorder::CopyTo(Engine::InputRecording& recording,
                         const Engine::InputRecording::GameVersion& gameVersion) const {
    if (_outgrown) {
        return false;
    }
    // The seeds note the state of the load as they reseed for it.
    const RunSeeds::State& seeds = _seeds.stateAtLoad();
    recording.gameVersion = gameVersion;
    recording.seed = seeds.seed;
    recording.scene = _scene;
    recording.preferences = _preferences;
    // The daily choice and day are those noted at the load, not the present ones, so they agree
    // with the seeds' state, which is also from the load.
    recording.launch = RecordedLaunch::Values(seeds, _daily, _day);
    recording.clock = _clock;
    _recorder.CopyTo(recording);
    return true;
}

std::string RunRecorder::DailyPathOf(std::string_view day) {
    return Engine::DataFolder::PathOf("daily-" + std::string(day) + ".chr");
}

bool RunRecorder::KeepDaily(const Engine::InputRecording& recording, std::string_view day, std::string& error) {
    if (!Engine::DataFolder::Ready()) {
        error = "the data folder cannot be used";
        return false;
    }
    const std::string path = DailyPathOf(day);
    std::string problem;
    if (!Engine::DataFolder::ReplaceFile(path, path + ".part", Engine::InputRecordingFile::Encode(recording), problem)) {
        error = path + ": cannot be written (" + problem + ")";
        return false;
    }
    return true;
}

void RunRecorder::RunFinished(int distance, float) {
    if (!_daily || !_runStarted) {
        return;
    }
    // Cleared so that a second finish without a new start keeps nothing.
    _runStarted = false;
    const bool kept = Engine::DataFolder::Ready() && Engine::DataFolder::files().Exists(DailyPathOf(_day));
    // Measured against the best from before the run. With 120 m before it, 119 keeps nothing, 121
    // replaces the file, and 120 is written only when the day has no file yet.
    if (distance < _dailyBestBefore || (distance == _dailyBestBefore && kept)) {
        return;
    }
    Engine::InputRecording recording;
    if (!_gameVersion) {
        _gameVersion = GameVersionOf(Engine::Resources::contentRoot());
    }
    if (!CopyTo(recording, *_gameVersion)) {
        Engine::Log::Error("The day's best run was not kept: it is longer than a recording holds");
        return;
    }
    std::string error;
    if (!KeepDaily(recording, _day, error)) {
        Engine::Log::Error("The day's best run was not kept: " + error);
    }
}

} // namespace Chute
