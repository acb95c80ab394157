#pragma once

#include "app/chute/ChuteOptions.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace Engine {
class Application;
}

namespace Chute {

// What --record and --replay add to a run of the program. Recording: the stored preferences are
// noted, the recorder joins the application's input phase and the file is written when the
// frames are over. Replaying: the recording is read and checked before anything runs, its seed,
// scene and screen replace the options', its preferences are set in the replay's own data folder
// (see ThrowawayDataFolder), and the player hands the game the recorded frames in place of the
// platform's input.
class ReplaySession {
public:
    // Reads the recording to replay, if any; its seed, scene and first screen size then replace
    // those of `options`. False with one line on `err` when it is refused.
    bool Load(ChuteOptions& options, std::ostream& err);
    // Once the content folder is known: a replay must have been recorded by this game, and the
    // file to record to must be writable (before a run is spent on it). False with one line.
    bool Check(const ChuteOptions& options, const std::string& contentRoot, std::ostream& err);

    bool recording() const { return _recorder != nullptr; }
    bool replaying() const { return _player != nullptr; }

    // Before the scene loads: the recorder or the player joins the application (the player sets
    // the recorded screen now, as the scene will first see it).
    void Attach(Engine::Application& app);
    // How many frames to run: a replay's recorded frames (fewer when fewer are asked for).
    int Frames(std::optional<int> requested, int otherwise) const;
    // After the frames: writes the recording. False with one line on `err`.
    bool Finish(std::ostream& err);

private:
    std::string _path;
    Engine::InputRecording _recording;
    std::unique_ptr<Engine::InputRecorder> _recorder;
    std::unique_ptr<Engine::InputPlayer> _player;
};

} // namespace Chute
