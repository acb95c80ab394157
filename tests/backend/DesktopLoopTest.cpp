/*
 * Feeds made-up SDL events to the desktop loop and checks what the game sees of them: presses and
 * releases, pausing, the back key and the keyboard state. A test first queues its events, then
 * calls Tick, which handles them and runs a frame, and only then looks at the results. SDL's event
 * queue and the keyboard state are shared by the whole process, so the fixture empties both before
 * each test.
 */
#include "BackendFixture.h"

#include "engine/core/Application.h"
#include "engine/core/BackKey.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PauseScreen.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <SDL2/SDL.h>

#include <vector>

namespace {

using BackendTest::OffscreenScene;

// A touch surface over the whole screen that counts what reaches it.
class Surface final : public Engine::Graphic, public Engine::PressHandler, public Engine::ReleaseHandler {
public:
    // Keeps the position as well as the count, so a test can check how window coordinates were
    // converted.
    void OnPress(const Engine::PointerEventData& data) override { presses.push_back(data.position); }
    void OnRelease(const Engine::PointerEventData&) override { ++releases; }

    std::vector<Engine::Vector2> presses;
    int releases = 0;
};

// Adds to the offscreen scene a canvas with a touch surface over the whole screen, and has the
// renderer draw in each frame's draw phase, so that lastFrame() describes the latest tick.
class DesktopLoop : public OffscreenScene {
protected:
    void SetUp() override {
        OffscreenScene::SetUp();
        // Comes after the window has opened, since opening one queues window events of its own,
        // which would otherwise arrive in a test's first tick.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Engine::Keyboard::ReleaseAll();
        Engine::SceneObject* canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::SceneObject* object = Engine::SceneObject::Create("Surface", canvas->transform());
        Engine::RectTransform* rect = object->AddComponent<Engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the rectangle over its whole
        // parent, so a press anywhere on the screen lands on the surface.
        rect->SetAnchorMin(Engine::Vector2(0.0f));
        rect->SetAnchorMax(Engine::Vector2(1.0f));
        rect->SetSizeDelta(Engine::Vector2(0.0f));
        surface = object->AddComponent<Surface>();
        app.AddSystem(Engine::FramePhase::Draw, renderer());
    }

    // SDL copies the event into its queue, so callers may change and push the same one again.
    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // number on an error.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Positions are in window pixels from the top left. The last argument tells the mouse from a
    // copy: SDL marks clicks it makes out of touches with SDL_TOUCH_MOUSEID.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    // Unlike the mouse's, finger positions are fractions of the window, 0 to 1 from the top left.
    // A touch id of SDL_MOUSE_TOUCHID marks a touch that SDL made out of a mouse click.
    static void Finger(Uint32 type, float x, float y, SDL_TouchID touch, SDL_FingerID finger) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = touch;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }

    // Queues both the press and the release, so one tick sees the whole keystroke.
    static void Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        Push(event);
        event.type = SDL_KEYUP;
        Push(event);
    }

    static void Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        Push(event);
    }

    void Tick() { ASSERT_TRUE(loop->Tick(app, 1.0 / 60.0)); }

    Surface* surface = nullptr;
};

TEST_F(DesktopLoop, MouseAndTouchReachThePointerHandlerOnceEach) {
    // A click, with the touch SDL would copy it as.
    Mouse(SDL_MOUSEBUTTONDOWN, 40, 30);
    // The same point as the click: 40 / 160 and 30 / 120 are both 0.25. Were the copy not dropped,
    // the surface would count this click twice.
    Finger(SDL_FINGERDOWN, 0.25f, 0.25f, SDL_MOUSE_TOUCHID, 0);
    Mouse(SDL_MOUSEBUTTONUP, 40, 30);
    Finger(SDL_FINGERUP, 0.25f, 0.25f, SDL_MOUSE_TOUCHID, 0);
    // A touch, with the mouse click SDL would copy it as.
    Finger(SDL_FINGERDOWN, 0.75f, 0.5f, 3, 11);
    // Again the same point: 0.75 * 160 = 120 and 0.5 * 120 = 60.
    Mouse(SDL_MOUSEBUTTONDOWN, 120, 60, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERUP, 0.75f, 0.5f, 3, 11);
    Mouse(SDL_MOUSEBUTTONUP, 120, 60, SDL_TOUCH_MOUSEID);
    Tick();

    ASSERT_EQ(surface->presses.size(), 2u);
    EXPECT_EQ(surface->releases, 2);
    // Pixels from the bottom left: the click 30 points below the top, the touch half-way up.
    EXPECT_EQ(surface->presses[0], Engine::Vector2(40.0f, static_cast<float>(height - 30)));
    // The vertical flip turns the click's 30 into 120 - 30 = 90, while the touch, at half the
    // height, stays at 60.
    EXPECT_EQ(surface->presses[1], Engine::Vector2(0.75f * width, 0.5f * height));
}

TEST_F(DesktopLoop, PausingStopsGameTimeUntilAClickOrTheSameKey) {
    Tick();
    Tick();
    const float running = Engine::Time::time();
    EXPECT_GT(running, 0.0f);
    // Draw calls of an unpaused frame, the baseline for what the pause overlay adds.
    const int drawn = renderer().lastFrame().drawCalls;

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    // Time must equal its value from before the event even after the first of these ticks, so the
    // pause has to take hold before that frame advances the clock.
    Tick();
    Tick();
    EXPECT_TRUE(Engine::Application::paused());
    EXPECT_EQ(Engine::Time::time(), running);
    // The scene is still drawn, under the overlay (its dimmer and sign).
    EXPECT_EQ(renderer().lastFrame().drawCalls, drawn + 2);

    // The click that resumes is not a press in the game.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    Tick();
    EXPECT_FALSE(Engine::Application::paused());
    EXPECT_TRUE(surface->presses.empty());
    // The tick that takes the click already runs game time again.
    EXPECT_GT(Engine::Time::time(), running);
    EXPECT_EQ(renderer().lastFrame().drawCalls, drawn);

    // Each key must both pause and resume. Key() queues a press and a release, so the loop may
    // toggle only once for the pair, or the two would cancel out.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_p}) {
        Key(key);
        Tick();
        EXPECT_TRUE(Engine::Application::paused());
        const float paused = Engine::Time::time();
        Tick();
        EXPECT_EQ(Engine::Time::time(), paused);
        Key(key);
        Tick();
        EXPECT_FALSE(Engine::Application::paused());
        EXPECT_GT(Engine::Time::time(), paused);
    }
}

TEST_F(DesktopLoop, AGamesOwnPauseScreenShowsInsteadOfTheSignAndTakesTheClicks) {
    // The game's pause screen: a canvas of its own with a surface over the whole screen.
    Engine::SceneObject* screen = Engine::SceneObject::Create("Pause screen");
    Engine::Canvas* canvas = screen->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(5);
    Engine::SceneObject* object = Engine::SceneObject::Create("Buttons", screen->transform());
    Engine::RectTransform* rect = object->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin(Engine::Vector2(0.0f));
    rect->SetAnchorMax(Engine::Vector2(1.0f));
    rect->SetSizeDelta(Engine::Vector2(0.0f));
    Surface* buttons = object->AddComponent<Surface>();
    screen->AddComponent<Engine::PauseScreen>();
    // Adding the PauseScreen hides the canvas at once, before any tick, so the baseline below does
    // not include it.
    EXPECT_FALSE(canvas->enabled());
    Tick();
    const int drawn = renderer().lastFrame().drawCalls;

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Tick();
    EXPECT_TRUE(Engine::Application::paused());
    EXPECT_TRUE(canvas->enabled());
    // The scene and the game's screen, without the loop's dimmer and sign.
    EXPECT_EQ(renderer().lastFrame().drawCalls, drawn + 1);

    // A click reaches the game's screen and does not resume by itself.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    Tick();
    EXPECT_EQ(buttons->presses.size(), 1u);
    // The game's surface lies under the same point, but the pause screen's must take the click
    // alone.
    EXPECT_TRUE(surface->presses.empty());
    EXPECT_TRUE(Engine::Application::paused());

    // The game resumes (its resume button), and its screen goes.
    Engine::Application::Resume();
    Tick();
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(renderer().lastFrame().drawCalls, drawn);
}

TEST_F(DesktopLoop, EscClosesWhatHasTakenTheBackKeyInsteadOfPausing) {
    struct Panel final : Engine::BackKeyTaker {
        void OnBackKey() override {
            ++closed;
            // Giving the key up from inside the callback is what lets the next press reach the
            // panel below. Without it the upper panel would be closed again.
            Engine::BackKey::Release(*this);
        }
        int closed = 0;
    };
    Panel below;
    Panel above;
    Engine::BackKey::Take(below);
    Engine::BackKey::Take(above);
    Tick();
    // The one taken last (drawn on top) closes first; P pauses whatever is open.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_p}) {
        // Esc closes the upper panel, the phone's back key the lower one, and P pauses the game.
        Key(key);
        Tick();
    }
    EXPECT_EQ(above.closed, 1);
    EXPECT_EQ(below.closed, 1);
    EXPECT_TRUE(Engine::Application::paused());
    // With nothing open, Esc is the pause key again.
    Key(SDLK_ESCAPE);
    Tick();
    EXPECT_FALSE(Engine::Application::paused());
    EXPECT_FALSE(Engine::BackKey::taken());
}

TEST_F(DesktopLoop, KeysAreReportedForTheFrameAfterThem) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_LEFT;
    Push(event);
    // SDL sends further key-down events with repeat set while a key is held.
    event.key.repeat = 1;
    Push(event);
    Tick();
    EXPECT_TRUE(Engine::Keyboard::IsDown(Engine::Key::Left));
    EXPECT_TRUE(Engine::Keyboard::WasPressed(Engine::Key::Left));
    // No new event arrives before this tick: the key still counts as down, but its press belonged
    // to the previous frame alone.
    Tick();
    EXPECT_TRUE(Engine::Keyboard::IsDown(Engine::Key::Left));
    EXPECT_FALSE(Engine::Keyboard::WasPressed(Engine::Key::Left));
    event.type = SDL_KEYUP;
    Push(event);
    Tick();
    EXPECT_FALSE(Engine::Keyboard::IsDown(Engine::Key::Left));
}

TEST_F(DesktopLoop, AKeyPressedOnADeviceThatReportedNoKeyboardMeansItHasOne) {
    // The keyboard state is global, so the test sets its starting point itself.
    Engine::Keyboard::SetPresent(false);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_AC_BACK;
    Push(event);
    Tick();
    EXPECT_FALSE(Engine::Keyboard::present()) << "a phone's back button is no keyboard";
    event.key.keysym.sym = SDLK_RIGHT;
    Push(event);
    Tick();
    EXPECT_TRUE(Engine::Keyboard::present());
}

} // namespace
