/*
 * Feeds a recording to the application one frame at a time. BeginFrame looks at the next frame for
 * its length and pause state without moving on; Step then takes that frame, advances both cursors
 * and passes its inputs to the pointer queue, the keyboard and the screen. The two must alternate,
 * BeginFrame first, or lengths and inputs drift apart.
 */
#include "engine/input/InputPlayer.h"

#include "engine/core/Application.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Screen.h"
#include "engine/ui/PointerInput.h"

#include <utility>

namespace Engine {

InputPlayer::InputPlayer(InputRecording recording) : _recording(std::move(recording)) {}

double InputPlayer::BeginFrame(double proposed) {
    if (finished()) {
        return proposed;
    }
    const RecordedFrame& frame = _recording.frames[_nextFrame];
    if (frame.paused != Application::paused()) {
        if (frame.paused) {
            Application::Pause();
        } else {
            Application::Resume();
        }
    }
    return frame.deltaTime;
}

void InputPlayer::Step(FramePhase phase) {
    (void)phase;
    if (finished()) {
        return;
    }
    // What the platform queued since the last frame is not part of the recording.
    PointerInput::Clear();
    // A frame without a Keys entry keeps the keys held before and has no new presses, which is why
    // the recorder can leave such entries out.
    Keyboard::State keys{_keysDown, 0u};
    const RecordedFrame& frame = _recording.frames[_nextFrame++];
    // The count says how many entries belong to this frame; the second test ends the loop if the
    // counts claim more than the list holds.
    for (std::uint32_t i = 0; i < frame.inputCount && _nextInput < _recording.inputs.size(); ++i) {
        const RecordedInput& input = _recording.inputs[_nextInput++];
        switch (input.type) {
        case RecordedInput::Type::Press:
            PointerInput::Press(input.position, input.pointerId);
            break;
        case RecordedInput::Type::Drag:
            PointerInput::Drag(input.position, input.pointerId);
            break;
        case RecordedInput::Type::Release:
            PointerInput::Release(input.position, input.pointerId);
            break;
        case RecordedInput::Type::Keys:
            keys = input.keys;
            break;
        case RecordedInput::Type::Screen:
            _screen = input;
            _screenKnown = true;
            break;
        }
    }
    _keysDown = keys.down;
    Keyboard::Restore(keys);
    // Every frame, not only when it changed: a window may have set its own size in between.
    if (_screenKnown) {
        Screen::SetResolution(_screen.width, _screen.height);
        Screen::SetDpi(_screen.dpi);
    }
}

} // namespace Engine
