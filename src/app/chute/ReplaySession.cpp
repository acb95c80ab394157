/*
 * Carries a launch through being recorded or replayed. Load comes first, because it overwrites the
 * options the rest of the launch reads; Check then either compares the recording's game version or
 * prepares a recorder. Attach hooks the player or recorder into the application before its
 * start-up hooks run, and Finish writes the file once the run is over. A session without either
 * lets each step pass through. Replaying wins over recording: with a player loaded, Check returns
 * before it looks at options.record.
 */
#include "app/chute/ReplaySession.h"

#include "app/chute/GameVersion.h"
#include "app/chute/RecordedLaunch.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/InputRecordingFile.h"
#include "engine/services/FileSystem.h"
#include "engine/services/Preferences.h"

#include <algorithm>
#include <ostream>

namespace Chute {
namespace {

// The screen a recording starts with (the recorder notes it before anything else).
const Engine::RecordedInput* FirstScreen(const Engine::InputRecording& recording) {
    // The result points into the recording, so it is valid only while that recording stays in
    // place.
    if (recording.frames.empty()) {
        return nullptr;
    }
    // The first frame's inputs lie at the start of the list. Its count comes from the file and may
    // exceed what is there: a count of 5 with 3 inputs looks at 3.
    const std::uint32_t count = std::min<std::size_t>(recording.frames.front().inputCount, recording.inputs.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        if (recording.inputs[i].type == Engine::RecordedInput::Type::Screen) {
            return &recording.inputs[i];
        }
    }
    return nullptr;
}

} // namespace

bool ReplaySession::Load(ChuteOptions& options, std::ostream& err) {
    if (options.replay.empty()) {
        return true;
    }
    Engine::InputRecording recording;
    std::string error;
    // The options are changed only after the whole file has been read, so a failed read leaves
    // them as they were.
    if (!Engine::InputRecordingFile::Read(options.replay, recording, error)) {
        err << error << '\n';
        return false;
    }
    options.seed = recording.seed;
    options.scene = recording.scene;
    RecordedLaunch::Apply(recording.launch, options);
    // Without a usable size in the recording the options keep their own.
    if (const Engine::RecordedInput* screen = FirstScreen(recording); screen != nullptr && screen->width > 0 &&
                                                                      screen->height > 0) {
        options.width = screen->width;
        options.height = screen->height;
    }
    _path = options.replay;
    // The recording is moved from here, so everything taken from it, the screen pointer included,
    // has to be used before this line.
    _player = std::make_unique<Engine::InputPlayer>(std::move(recording));
    return true;
}

bool ReplaySession::Check(const ChuteOptions& options, const std::string& contentRoot, std::ostream& err) {
    if (_player != nullptr) {
        // The digest covers the content folder, which is why this waits for the resolved
        // contentRoot and is not part of Load.
        if (_player->recording().gameVersion != GameVersionOf(contentRoot)) {
            err << _path << ": " << Engine::InputRecordingFile::anotherVersion << '\n';
            return false;
        }
        return true;
    }
    if (options.record.empty()) {
        return true;
    }
    // Made and removed again now, so that a run is not spent on a file that cannot be written.
    Engine::FileSystem& files = Engine::FileSystem::Local();
    // A name beside the target, so an existing recording is not touched by the test: run.rec is
    // probed as run.rec.part.
    const std::string probe = options.record + ".part";
    std::string error;
    const Engine::FileSystem::Handle file = files.Create(probe, error);
    if (file == Engine::FileSystem::invalidHandle) {
        err << options.record << ": cannot be written (" << error << ")\n";
        return false;
    }
    files.Close(file, error);
    files.Delete(probe, error);
    _path = options.record;
    _recording.gameVersion = GameVersionOf(contentRoot);
    _recording.seed = options.seed;
    _recording.scene = options.scene;
    // Only the seed and the repeat setting are given for the state, since this records a launch
    // from its beginning.
    _recording.launch = RecordedLaunch::Values({options.seed, options.repeatChute}, options.daily, options.dailyDate);
    _recorder = std::make_unique<Engine::InputRecorder>();
    return true;
}

void ReplaySession::Attach(Engine::Application& app) {
    if (_recorder != nullptr) {
        // As the start-up hooks will read them.
        _recording.preferences = Engine::Preferences::All();
        // Recorder and player take the same phase and order, so replayed input arrives at the
        // point of the frame where it was recorded.
        app.AddSystem(Engine::FramePhase::Input, *_recorder, Engine::InputRecorder::inputPhaseOrder);
    }
    if (_player != nullptr) {
        // Into the replay's own data folder, before the start-up hooks read them.
        for (const auto& [key, value] : _player->recording().preferences) {
            Engine::Preferences::SetInt(key, value);
        }
        if (const Engine::RecordedInput* screen = FirstScreen(_player->recording())) {
            Engine::Screen::SetResolution(screen->width, screen->height);
            Engine::Screen::SetDpi(screen->dpi);
        }
        // A recording of one run of a launch goes on from the clock its scene loaded at.
        app.StartClockAt(_player->recording().clock);
        app.AddSystem(Engine::FramePhase::Input, *_player, Engine::InputRecorder::inputPhaseOrder);
        // The session keeps ownership of the player, so it has to outlive the application's use of
        // it.
        app.SetFrameSource(_player.get());
    }
}

// A replay cannot run past its recording: of 900 recorded frames, a request for 600 gives 600,
// while 1200 or no request gives 900.
int ReplaySession::Frames(std::optional<int> requested, int otherwise) const {
    if (_player == nullptr) {
        return requested.value_or(otherwise);
    }
    // Clamped before the cast, so that a huge frame count cannot turn negative.
    const auto recorded = static_cast<int>(std::min<std::size_t>(_player->recording().frames.size(), INT32_MAX));
    return requested.has_value() ? std::min(*requested, recorded) : recorded;
}

bool ReplaySession::Finish(std::ostream& err) {
    if (_recorder == nullptr) {
        return true;
    }
    // Adds what the recorder gathered to the version, seed, launch values and preferences that
    // Check and Attach filled in, so it belongs after the last frame.
    _recorder->CopyTo(_recording);
    std::string error;
    if (!Engine::InputRecordingFile::Write(_path, _recording, error)) {
        err << error << '\n';
        return false;
    }
    return true;
}

} // namespace Chute
