#pragma once

#include <vector>

namespace Engine {

// Something on the screen that the back key closes: a panel, a list shown over the game.
class BackKeyTaker {
public:
    virtual void OnBackKey() = 0;

protected:
    ~BackKeyTaker() = default;
};

// The back key: Esc on the desktop, the back button on a phone. Whatever is open on the screen
// takes it while it is open, and a press then closes that (the one opened last, which is drawn
// on top) instead of doing what the platform does with the key otherwise (the desktop pauses or
// resumes the game). Taking twice takes once. The event system hands each frame's press of the
// key (Key::Escape) to Press.
class BackKey {
public:
    static void Take(BackKeyTaker& taker);
    static void Release(BackKeyTaker& taker);
    static bool taken() { return !_takers.empty(); }

    // One press of the key: the latest taker's OnBackKey runs. False when nothing has taken it,
    // so the platform's own meaning applies.
    static bool Press();

private:
    static inline std::vector<BackKeyTaker*> _takers;
};

} // namespace Engine
