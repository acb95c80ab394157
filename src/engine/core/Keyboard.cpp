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

Keyboard::State Keyboard::state() {
    State keys;
    for (int i = 0; i < keyCount; ++i) {
        const Key key = static_cast<Key>(i);
        keys.down |= IsDown(key) ? 1u << i : 0u;
        keys.pressed |= WasPressed(key) ? 1u << i : 0u;
    }
    return keys;
}

void Keyboard::Restore(const State& keys) {
    for (int i = 0; i < keyCount; ++i) {
        _down[i] = (keys.down >> i & 1u) != 0u;
        // A press that counts in no frame but this one; 0 never counts.
        _pressedFrame[i] = (keys.pressed >> i & 1u) != 0u ? Time::frameCount() : 0;
    }
}

} // namespace Engine
