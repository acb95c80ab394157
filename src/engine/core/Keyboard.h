#pragma once

#include <cstdint>

namespace Engine {

// The keys the desktop game reads.
enum class Key { Left, Right, Up, Down, A, D, Space, Enter, Escape, P, F11 };

// Keyboard state as the platform reports it: which keys are held, and which went down in the
// current frame. The backend (or a test) reports presses and releases between frames; a press
// counts as "pressed" in the next frame the application runs and in no other.
class Keyboard {
public:
    static constexpr int keyCount = static_cast<int>(Key::F11) + 1;

    // What a frame reads of the keyboard, one bit per key (bit i is Key i): the keys held, and
    // those whose press counts in the current frame.
    struct State {
        std::uint32_t down = 0;
        std::uint32_t pressed = 0;
        friend bool operator==(const State&, const State&) = default;
    };
    static constexpr std::uint32_t allKeys = (1u << keyCount) - 1u;

    static bool IsDown(Key key) { return _down[Index(key)]; }
    // Whether the key went down since the previous frame (read during a frame).
    static bool WasPressed(Key key);

    static void Press(Key key);
    static void Release(Key key);
    // Lets go of every key (the window lost focus, or a test starts clean).
    static void ReleaseAll();

    // The keyboard as the current frame reads it.
    static State state();
    // Makes the current frame read the keyboard as `keys` says, whatever the platform reported
    // (a replay's keys); bits beyond the keys are ignored.
    static void Restore(const State& keys);

    // Whether the device has a keyboard to play with: the desktop does, a phone does not until
    // its backend reports one (plugged in or paired).
    static bool present() { return _present; }
    static void SetPresent(bool present) { _present = present; }

private:
    static int Index(Key key) { return static_cast<int>(key); }

    static inline bool _down[keyCount] = {};
    // The frame in which each key's last press counts.
    static inline long long _pressedFrame[keyCount] = {};
#if defined(__ANDROID__)
    static inline bool _present = false;
#else
    static inline bool _present = true;
#endif
};

} // namespace Engine
