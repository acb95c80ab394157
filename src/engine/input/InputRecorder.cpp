/*
 * Writes each frame's input into one flat list, followed by a frame entry holding its length,
 * pause state and number of inputs. Step adds screen, keys and pointer events in that order, the
 * first two only when there is something new to tell.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/Application.h"
#include "engine/core/BitCast.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerInput.h"

namespace Engine {
namespace {

RecordedInput::Type TypeOf(PointerInputEvent::Type type) {
    switch (type) {
    case PointerInputEvent::Type::Press: return RecordedInput::Type::Press;
    case PointerInputEvent::Type::Drag: return RecordedInput::Type::Drag;
    case PointerInputEvent::Type::Release: return RecordedInput::Type::Release;
    }
    return RecordedInput::Type::Press;
}

} // namespace

// The count is what ties entries to their frame, so every input of a frame has to be added through
// here.
void InputRecorder::Add(const RecordedInput& input, std::uint32_t& count) {
    _inputs.Add(input);
    ++count;
}

void InputRecorder::Step(FramePhase phase) {
    (void)phase;
    std::uint32_t count = 0;

    RecordedInput screen;
    screen.type = RecordedInput::Type::Screen;
    screen.width = Screen::width();
    screen.height = Screen::height();
    // The density the game reads (never 0), so that a replay reads the same.
    screen.dpi = Screen::dpi();
    // Comparing the density's bits makes a NaN equal to itself, so it isn't recorded again each
    // frame.
    if (!_screenRecorded || screen.width != _screen.width || screen.height != _screen.height ||
        std::bit_cast<std::uint32_t>(screen.dpi) != std::bit_cast<std::uint32_t>(_screen.dpi)) {
        Add(screen, count);
        _screen = screen;
        _screenRecorded = true;
    }

    const Keyboard::State keys = Keyboard::state();
    // Nonzero pressed bits are recorded even when the down bits match the last frame's.
    if (keys.down != _keysDown || keys.pressed != 0u) {
        RecordedInput input;
        input.type = RecordedInput::Type::Keys;
        input.keys = keys;
        Add(input, count);
        _keysDown = keys.down;
    }

    for (const PointerInputEvent& event : PointerInput::pending()) {
        RecordedInput input;
        input.type = TypeOf(event.type);
        input.pointerId = event.pointerId;
        input.position = event.position;
        Add(input, count);
    }
    // The state the frame runs in: a pause asked for during it starts with the next one.
    _frames.Add({Time::deltaTimeAsDouble(), count, Application::paused()});
}

// Forgetting the last screen and keys makes the next Step write them afresh, so a new recording
// doesn't depend on the cleared one.
void InputRecorder::Clear() {
    _frames.Clear();
    _inputs.Clear();
    _keysDown = 0;
    _screenRecorded = false;
}

// Replaces what the recording held; the recorder keeps its own entries.
void InputRecorder::CopyTo(InputRecording& recording) const {
    recording.frames.clear();
    recording.inputs.clear();
    _frames.AppendTo(recording.frames);
    _inputs.AppendTo(recording.inputs);
}

} // namespace Engine
