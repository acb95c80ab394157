#include "engine/core/Keyboard.h"

#include "engine/core/Time.h"

namespace Engine {

bool Keyboard::WasPressed(Key key) {
    return _pressedFrame[Index(key)] == Time::frameCount() && Time::frameCount() > 0;
}

void Keyboard::Press(Key key) {
    // Key repeat sends more presses of a held key; only the first one is a press.
    if (!_down[Index(key)]) {
        _pressedFrame[Index(key)] = Time::frameCount() + 1;
    }
    _down[Index(key)] = true;
}

void Keyboard::Release(Key key) {
    _down[Index(key)] = false;
}

void Keyboard::ReleaseAll() {
    for (int i = 0; i < keyCount; ++i) {
        _down[i] = false;
        _pressedFrame[i] = 0;
    }
}

} // namespace Engine
