#pragma once

#include "engine/core/ChunkedBuffer.h"
#include "engine/core/EngineSystem.h"
#include "engine/input/InputRecording.h"

#include <cstddef>

namespace Engine {

// Records what the platform hands the game, frame by frame: a system of the input phase that
// runs before the event system routes anything, so it sees each frame's pointer events in the
// order they were queued (a finger's and the autopilot's alike), the keyboard as the frame
// reads it, the screen when it changes, the frame's length and whether it ran paused (paused
// frames run their input phase too, so a paused screen's buttons are recorded).
//
//   Engine::InputRecorder recorder;
//   app.AddSystem(Engine::FramePhase::Input, recorder, Engine::InputRecorder::inputPhaseOrder);
//   ...
//   recorder.CopyTo(recording);   // then the seed, scene and game version
//
// It keeps its frames in chunks, so a frame allocates nothing unless a chunk has just filled
// (once in minutes of play).
class InputRecorder final : public EngineSystem {
public:
    // Its place in the input phase: before the event system (order 0), which drains the queue.
    static constexpr int inputPhaseOrder = -100;
    static constexpr std::size_t chunkSize = std::size_t{1} << 14;

    void Step(FramePhase phase) override;

    std::size_t frameCount() const { return _frames.size(); }
    // How many chunks its frames and inputs take so far (it grows by one now and then).
    std::size_t chunkCount() const { return _frames.chunkCount() + _inputs.chunkCount(); }
    std::size_t inputCount() const { return _inputs.size(); }
    // Forgets the frames so far: the next frame is recorded as the first (the screen and the keys
    // as a recording starts with them).
    void Clear();
    // The frames so far, in place of the recording's frames and inputs.
    void CopyTo(InputRecording& recording) const;

private:
    void Add(const RecordedInput& input, std::uint32_t& count);

    ChunkedBuffer<RecordedFrame, chunkSize> _frames;
    ChunkedBuffer<RecordedInput, chunkSize> _inputs;
    std::uint32_t _keysDown = 0;
    RecordedInput _screen;
    bool _screenRecorded = false;
};

} // namespace Engine
