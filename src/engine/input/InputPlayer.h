#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameSource.h"
#include "engine/input/InputRecording.h"

#include <cstddef>

namespace Engine {

// Plays a recording back into the game: as the application's frame source it gives every frame
// its recorded length and pause state (a pause the platform asks for meanwhile is undone), and as a system of the input phase (before the event system) it
// puts the frame's recorded pointer events in the queue in place of whatever the platform
// queued, sets the keyboard and the screen as they were recorded, and so hands the game exactly
// what it was handed then. Once every frame is played it leaves input and frames alone.
//
//   Engine::InputPlayer player(std::move(recording));
//   app.AddSystem(Engine::FramePhase::Input, player, Engine::InputRecorder::inputPhaseOrder);
//   app.SetFrameSource(&player);
class InputPlayer final : public EngineSystem, public FrameSource {
public:
    explicit InputPlayer(InputRecording recording);

    double BeginFrame(double proposed) override;
    void Step(FramePhase phase) override;

    const InputRecording& recording() const { return _recording; }
    std::size_t framesPlayed() const { return _nextFrame; }
    bool finished() const { return _nextFrame >= _recording.frames.size(); }

private:
    InputRecording _recording;
    std::size_t _nextFrame = 0;
    std::size_t _nextInput = 0;
    std::uint32_t _keysDown = 0;
    RecordedInput _screen;
    bool _screenKnown = false;
};

} // namespace Engine
