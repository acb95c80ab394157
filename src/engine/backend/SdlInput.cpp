/*
 * Translates one SDL event at a time: Handle passes keys to Keyboard and pointer events to
 * PointerInput, and returns what the loop itself must act on. Positions are first converted to
 * drawable pixels from the bottom left, using the window's current size. The state kept between
 * events is whether a reported mouse press is still held and which finger owns which slot. That
 * state ties drags and releases to a press the game was told about.
 */
#include "engine/backend/SdlInput.h"

#include "engine/backend/Window.h"
#include "engine/core/Keyboard.h"
#include "engine/ui/PointerInput.h"

#include <SDL2/SDL.h>

namespace Engine::Backend {
namespace {

// Returns false for a key the engine does not use and leaves `key` unset, so the result must be
// checked before `key` is read.
bool KeyOf(SDL_Keycode code, Key& key) {
    switch (code) {
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_a: key = Key::A; return true;
    case SDLK_d: key = Key::D; return true;
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Enter; return true;
    // A phone's back button is the desktop's Esc.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key = Key::Escape; return true;
    case SDLK_p: key = Key::P; return true;
    case SDLK_F11: key = Key::F11; return true;
    default: return false;
    }
}

// A mouse position in window points to drawable pixels from the bottom left.
Vector2 MousePosition(const Window& window, int x, int y) {
    // SDL counts y from the top, so it is scaled first and then flipped. With 2 pixels a point and
    // a drawable height of 1440, y = 100 becomes 1440 - 200 = 1240.
    const float px = static_cast<float>(x) * window.pixelsPerPointX();
    const float py = static_cast<float>(y) * window.pixelsPerPointY();
    return {px, static_cast<float>(window.drawableHeight()) - py};
}

// Touch positions come normalised to the window.
Vector2 TouchPosition(const Window& window, float x, float y) {
    // Already a fraction of the window, so no point scale is needed: y = 0.25 in a drawable 720
    // high gives 0.75 * 720 = 540.
    return {x * static_cast<float>(window.drawableWidth()), (1.0f - y) * static_cast<float>(window.drawableHeight())};
}

} // namespace

// Finds the slot a finger holds, or with `add` gives it the lowest free one. Returns -1 for an
// unknown finger without `add`, or when all the slots are taken. Slots are reused: if the finger
// in slot 0 lifts while slot 1 is held, the next finger down gets slot 0.
int SdlInput::FingerSlot(std::int64_t finger, bool add) {
    for (int i = 0; i < maxFingers; ++i) {
        if (_fingerUsed[i] && _fingers[i] == finger) {
            return i;
        }
    }
    if (!add) {
        return -1;
    }
    for (int i = 0; i < maxFingers; ++i) {
        if (!_fingerUsed[i]) {
            _fingerUsed[i] = true;
            _fingers[i] = finger;
            return i;
        }
    }
    return -1;
}

WindowAction SdlInput::Handle(const SDL_Event& event, const Window& window, bool reportPointers) {
    switch (event.type) {
    case SDL_QUIT:
        return WindowAction::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        // Key-up events may go elsewhere once the window is in the background or unfocused, so
        // held keys are let go here or they would stay down.
        Keyboard::ReleaseAll();
        return WindowAction::Suspend;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            Keyboard::ReleaseAll();
            return WindowAction::Suspend;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            return WindowAction::Resized;
        default:
            return WindowAction::None;
        }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key;
        if (!KeyOf(event.key.keysym.sym, key)) {
            return WindowAction::None;
        }
        if (event.type == SDL_KEYUP) {
            Keyboard::Release(key);
            return WindowAction::None;
        }
        const bool repeat = event.key.repeat != 0;
        // A key pressed on a device that reported none: a keyboard was plugged in or paired. A
        // phone's back button (and the browser's back gesture) is no keyboard.
        if (event.key.keysym.sym != SDLK_AC_BACK) {
            Keyboard::SetPresent(true);
        }
        // Repeats reach Keyboard too, but the return below stops them from becoming actions;
        // otherwise holding F11 would keep flipping fullscreen.
        Keyboard::Press(key);
        if (repeat) {
            return WindowAction::None;
        }
        if (key == Key::Escape) {
            return WindowAction::BackKey;
        }
        if (key == Key::P) {
            return WindowAction::PauseKey;
        }
        return key == Key::F11 ? WindowAction::ToggleFullscreen : WindowAction::None;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
        // A touch already reported as a finger.
        const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
        if (which == SDL_TOUCH_MOUSEID) {
            return WindowAction::None;
        }
        if (event.type == SDL_MOUSEMOTION) {
            // Movement without a reported press is mere hovering and is not passed on.
            if (_mouseDown && reportPointers) {
                PointerInput::Drag(MousePosition(window, event.motion.x, event.motion.y), 0);
            }
            return WindowAction::None;
        }
        if (event.button.button != SDL_BUTTON_LEFT) {
            return WindowAction::None;
        }
        const Vector2 position = MousePosition(window, event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            // A press made while pointers are not reported leaves this false, so its later
            // movement and release are dropped too, even if reporting resumes in between.
            _mouseDown = reportPointers;
            if (reportPointers) {
                PointerInput::Press(position, 0);
            }
            return WindowAction::PointerDown;
        }
        // Depends on the press having been reported, not on `reportPointers` now, so a game paused
        // in mid-drag still gets the release.
        if (_mouseDown) {
            PointerInput::Release(position, 0);
        }
        _mouseDown = false;
        return WindowAction::None;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // A mouse event SDL copied as a touch.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            return WindowAction::None;
        }
        const Vector2 position = TouchPosition(window, event.tfinger.x, event.tfinger.y);
        const bool down = event.type == SDL_FINGERDOWN;
        // Only a reported finger-down may claim a slot; movement and release just look one up.
        const int slot = FingerSlot(event.tfinger.fingerId, down && reportPointers);
        if (down) {
            // No slot means pointers are not being reported or too many fingers are down. The
            // press is then not queued, but the loop still hears of it.
            if (slot >= 0) {
                PointerInput::Press(position, slot + 1);
            }
            return WindowAction::PointerDown;
        }
        // This finger's press was never reported, so its movement and release are ignored.
        if (slot < 0) {
            return WindowAction::None;
        }
        if (event.type == SDL_FINGERMOTION) {
            PointerInput::Drag(position, slot + 1);
        } else {
            // Slot 0 is pointer 1, since pointer 0 is the mouse. The slot is freed only after the
            // release has used its number.
            PointerInput::Release(position, slot + 1);
            _fingerUsed[slot] = false;
        }
        return WindowAction::None;
    }
    default:
        return WindowAction::None;
    }
}

} // namespace Engine::Backend
