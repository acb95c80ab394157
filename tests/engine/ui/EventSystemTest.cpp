/*
 * Tests how queued pointer input reaches UI elements. Events pushed to PointerInput wait until
 * app.Step(), whose input phase finds the element under each press and sends it the calls that
 * follow. Touchable elements write what they receive into one shared log, which the tests read and
 * empty between steps. They cover draw order, sort order and disabled elements, drags by one and
 * two fingers, destroyed targets, canvas scaling, the moment of delivery and allocations.
 */
#include "UiTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::PointerInput;
using Engine::Rect;
using Engine::Vector2;
using Testing::Names;
using Testing::Place;
using Testing::Touchable;
using Calls = std::vector<std::string>;

// Names are copied out before the log is emptied, so each call returns what came in since the last
// one.
Calls TakeCalls() {
    Calls calls = Names(Touchable::Log());
    Touchable::Log().clear();
    return calls;
}

// A 1080 x 1920 screen with one canvas. Back and Front overlap in [300, 500) x [300, 500);
// Front comes later in the hierarchy, so it is drawn over Back.
struct EventSystemTest : testing::Test {
    Engine::Application app;
    Engine::Canvas* canvas = nullptr;
    Touchable* back = nullptr;
    Touchable* front = nullptr;

    void SetUp() override {
        Engine::Screen::SetResolution(1080, 1920);
        // The queue and the log are static and outlive a test, so leftovers from an earlier one
        // must go first.
        PointerInput::Clear();
        Touchable::Log().clear();
        canvas = Engine::SceneObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        // A Rect is position and size: Back spans 100 to 500 and Front 300 to 700 on both axes.
        back = Place<Touchable>("Back", canvas->transform(), Rect(100.0f, 100.0f, 400.0f, 400.0f));
        front = Place<Touchable>("Front", canvas->transform(), Rect(300.0f, 300.0f, 400.0f, 400.0f));
    }

    // Press and release are queued together and handled in one step, so a tap yields down, up and
    // click in that order. Where nothing is hit the result is empty, so tests index [0] just where
    // they expect a hit.
    Calls Tap(const Vector2& position) {
        PointerInput::Press(position);
        PointerInput::Release(position);
        app.Step();
        return TakeCalls();
    }
};

TEST_F(EventSystemTest, APressGoesToTheTopmostElementUnderThePointer) {
    EXPECT_EQ(Tap({400.0f, 400.0f}), (Calls{"Front.down", "Front.up", "Front.click"}));
    EXPECT_EQ(Tap({150.0f, 150.0f}), (Calls{"Back.down", "Back.up", "Back.click"}));
    EXPECT_EQ(Tap({900.0f, 1500.0f}), Calls{});

    // A child is drawn after its parent but before the parent's later siblings.
    Place<Touchable>("BackChild", back->transform(), Rect(150.0f, 150.0f, 200.0f, 200.0f));
    // BackChild is placed from Back's corner, so it spans 250 to 450 on the screen. At 400 it lies
    // under Front, at 260 it lies over Back alone.
    EXPECT_EQ(Tap({400.0f, 400.0f})[0], "Front.down");
    EXPECT_EQ(Tap({260.0f, 260.0f})[0], "BackChild.down");
    // As first sibling Front is drawn before Back and its child, so the child now wins at the same
    // point.
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(Tap({400.0f, 400.0f})[0], "BackChild.down");

    // A root canvas of a higher sort order is drawn over the first one, wherever it is in the
    // hierarchy; a disabled canvas takes nothing.
    auto* overlay = Engine::SceneObject::Create("Overlay")->AddComponent<Engine::Canvas>();
    overlay->transform()->SetAsFirstSibling();
    Place<Touchable>("Popup", overlay->transform(), Rect(0.0f, 0.0f, 1080.0f, 600.0f));
    // Both canvases still have the same sort order, so hierarchy order decides, and the overlay
    // was moved to the front of it, below the other canvas.
    EXPECT_EQ(Tap({400.0f, 400.0f})[0], "BackChild.down");
    overlay->SetSortingOrder(1);
    EXPECT_EQ(Tap({400.0f, 400.0f})[0], "Popup.down");
    overlay->SetEnabled(false);
    EXPECT_EQ(Tap({400.0f, 400.0f})[0], "BackChild.down");
    canvas->SetEnabled(false);
    EXPECT_EQ(Tap({400.0f, 400.0f}), Calls{});
}

TEST_F(EventSystemTest, ElementsWithoutRaycastTargetAreTransparentToPointers) {
    front->raycastTarget = false;
    // The press falls through Front to the next element below it instead of being lost.
    EXPECT_EQ(Tap({400.0f, 400.0f}), (Calls{"Back.down", "Back.up", "Back.click"}));
    back->raycastTarget = false;
    EXPECT_EQ(Tap({400.0f, 400.0f}), Calls{});

    // A hit graphic without handlers hands the events to its nearest parent that has them.
    class Picture : public Engine::Graphic {};
    back->raycastTarget = true;
    // Icon covers 110 to 160 on the screen, so the tap at 130 hits it rather than Back, yet the
    // calls arrive at Back.
    Place<Picture>("Icon", back->transform(), Rect(10.0f, 10.0f, 50.0f, 50.0f));
    EXPECT_EQ(Tap({130.0f, 130.0f}), (Calls{"Back.down", "Back.up", "Back.click"}));
    // Disabled or inactive elements take nothing.
    front->raycastTarget = true;
    front->SetEnabled(false);
    EXPECT_EQ(Tap({400.0f, 400.0f})[0], "Back.down");
    back->sceneObject()->SetActive(false);
    EXPECT_EQ(Tap({400.0f, 400.0f}), Calls{});
}

TEST_F(EventSystemTest, DragsGoToThePressedElementWithTheMovementOfEachEvent) {
    PointerInput::Press({150.0f, 150.0f});
    app.Step();
    // Several drags in one frame, across Front and off the screen.
    PointerInput::Drag({160.0f, 150.0f});
    // This point lies over Front, but the drag stays with Back, which took the press.
    PointerInput::Drag({400.0f, 420.0f});
    // The same position again moves nothing and yields no drag: four events in this frame give
    // three drag calls.
    PointerInput::Drag({400.0f, 420.0f});
    PointerInput::Drag({-50.0f, 2000.0f});
    app.Step();
    PointerInput::Drag({30.0f, 1900.0f});
    // The release is 10 units left of the last drag, so that rest is sent as a final drag before
    // up and end.
    PointerInput::Release({20.0f, 1900.0f});
    app.Step();

    const auto& log = Touchable::Log();
    EXPECT_EQ(Names(log), (Calls{"Back.down", "Back.begin", "Back.drag", "Back.drag", "Back.drag",
                                 "Back.drag", "Back.drag", "Back.up", "Back.end"}));
    // Differences between neighboring positions, starting from the press: 160 - 150 = 10, 400 -
    // 160 = 240, and so on to the release.
    const Vector2 deltas[] = {
        {10.0f, 0.0f}, {240.0f, 270.0f}, {-450.0f, 1580.0f}, {80.0f, -100.0f}, {-10.0f, 0.0f}};
    Vector2 sum(0.0f);
    int drag = 0;
    for (const Testing::Received& received : log) {
        if (received.event == "drag") {
            EXPECT_EQ(received.delta, deltas[drag]) << drag;
            sum += received.delta;
            ++drag;
        }
    }
    // No movement is lost or counted twice: the deltas add up to release minus press, (-130,
    // 1750).
    EXPECT_EQ(sum, Vector2(20.0f, 1900.0f) - Vector2(150.0f, 150.0f));
    EXPECT_EQ(log.back().position, Vector2(20.0f, 1900.0f));
    EXPECT_FALSE(Engine::EventSystem::current().IsPointerPressed(0));

    // Two fingers drag their own elements.
    TakeCalls();
    // The ids 3 and 7 are neither zero nor consecutive, so pointers have to be told apart by id
    // and not by position in a list.
    PointerInput::Press({150.0f, 150.0f}, 3);
    PointerInput::Press({650.0f, 650.0f}, 7);
    PointerInput::Drag({660.0f, 650.0f}, 7);
    PointerInput::Drag({140.0f, 150.0f}, 3);
    PointerInput::Release({140.0f, 150.0f}, 3);
    PointerInput::Release({660.0f, 650.0f}, 7);
    app.Step();
    // Calls keep the order of the queue across both fingers. Each finger lifts inside its own
    // element, yet no click follows, because a drag had begun.
    EXPECT_EQ(TakeCalls(), (Calls{"Back.down", "Front.down", "Front.begin", "Front.drag", "Back.begin",
                                  "Back.drag", "Back.up", "Back.end", "Front.up", "Front.end"}));
}

TEST_F(EventSystemTest, ADestroyedElementStopsReceivingItsPress) {
    PointerInput::Press({150.0f, 150.0f});
    PointerInput::Drag({170.0f, 150.0f});
    app.Step();
    // The step after this carries out the destruction while the pointer is still down, so the
    // later drag and release have no element left.
    Engine::Object::Destroy(back->sceneObject());
    app.Step();
    PointerInput::Drag({190.0f, 150.0f});
    PointerInput::Release({190.0f, 150.0f});
    app.Step();
    EXPECT_EQ(TakeCalls(), (Calls{"Back.down", "Back.begin", "Back.drag"}));
    // Stray drags and releases of a pointer that is not down are ignored.
    PointerInput::Drag({400.0f, 400.0f});
    PointerInput::Release({400.0f, 400.0f});
    app.Step();
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(EventSystemTest, RootCanvasesCoverTheScreenAndFollowItsSize) {
    EXPECT_EQ(canvas->size(), Vector2(1080.0f, 1920.0f));
    // Zero size plus the upper anchor at (1, 1) makes the element as large as its canvas, whatever
    // that size is.
    auto* stretched = Place<Touchable>("Surface", canvas->transform(), Rect(0.0f, 0.0f, 0.0f, 0.0f));
    auto* rect = stretched->rectTransform();
    rect->SetAnchorMax({1.0f, 1.0f});
    // Behind Back and Front, so those two still take the presses on their own areas.
    rect->SetAsFirstSibling();
    EXPECT_EQ(Tap({1079.0f, 1919.0f})[0], "Surface.down");

    Engine::Screen::SetResolution(1920, 1080);
    // x = 1900 lies beyond the old width of 1080, so the hit shows that the surface has followed
    // the new size.
    EXPECT_EQ(Tap({1900.0f, 50.0f})[0], "Surface.down");
    EXPECT_EQ(canvas->size(), Vector2(1920.0f, 1080.0f));
    EXPECT_EQ(rect->rect().size(), Vector2(1920.0f, 1080.0f));
    // Fixed-size elements keep their place measured from the lower-left corner.
    EXPECT_EQ(Tap({400.0f, 400.0f})[0], "Front.down");
}

TEST_F(EventSystemTest, ACanvasWithADesignShortSideScalesToTheScreensShorterSide) {
    canvas->SetDesignShortSide(720.0f);
    // A corner button, 96 units square, 28 in from the top right.
    auto* corner = Place<Touchable>("Corner", canvas->transform(), Rect(0.0f, 0.0f, 96.0f, 96.0f));
    auto* rect = corner->rectTransform();
    // Anchors and pivot all sit at the top right, so the position below is the offset of the
    // button's own corner from the screen's.
    rect->SetAnchorMin({1.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({1.0f, 1.0f});
    rect->SetAnchoredPosition({-28.0f, -28.0f});
    struct Case {
        int width, height;
        float scale;
        Vector2 canvasSize;
    };
    // The scale is the shorter side divided by 720, and the canvas size is the screen divided by
    // the scale. For 1080 x 2400: 1080 / 720 = 1.5, and 2400 / 1.5 = 1600. Landscape uses the
    // height, and a small screen gives a scale below 1.
    const Case cases[] = {
        {720, 1280, 1.0f, {720.0f, 1280.0f}},  {1080, 2400, 1.5f, {720.0f, 1600.0f}},
        {1440, 3200, 2.0f, {720.0f, 1600.0f}}, {1280, 720, 1.0f, {1280.0f, 720.0f}},
        {1920, 1080, 1.5f, {1280.0f, 720.0f}}, {480, 360, 0.5f, {960.0f, 720.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Screen::SetResolution(c.width, c.height);
        app.Step();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        EXPECT_EQ(canvas->size(), c.canvasSize);
        // On the screen: pixels are the canvas units times the scale, from the same corner.
        Engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corner 2 is the top right and corner 0 the lower left. At scale 1.5 the right edge lies
        // at 1080 - 42 = 1038 and the button is 144 pixels wide.
        EXPECT_FLOAT_EQ(corners[2].x, c.width - 28.0f * c.scale);
        EXPECT_FLOAT_EQ(corners[2].y, c.height - 28.0f * c.scale);
        EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, 96.0f * c.scale);
        // Distance from the screen's edges to the button's center, margin plus half the width: 42
        // + 72 = 114 pixels at scale 1.5. The tap checks that hit testing uses the same scale as
        // the layout.
        const float middle = 28.0f * c.scale + 48.0f * c.scale;
        EXPECT_EQ(Tap({c.width - middle, c.height - middle}), (Calls{"Corner.down", "Corner.up", "Corner.click"}));
    }
    // Without a design short side the units are pixels again.
    canvas->SetDesignShortSide(0.0f);
    // The screen is still the 480 x 360 of the last case, and the size is right without another
    // step.
    EXPECT_EQ(canvas->size(), Vector2(480.0f, 360.0f));
    EXPECT_FLOAT_EQ(canvas->transform()->localScale().x, 1.0f);
}

TEST_F(EventSystemTest, TheQueueIsDrainedInTheInputPhase) {
    std::vector<std::size_t> pendingSeen;
    std::vector<std::size_t> deliveredSeen;
    auto look = [&] {
        pendingSeen.push_back(PointerInput::pending().size());
        deliveredSeen.push_back(Touchable::Log().size());
    };
    // Order -1 runs before the event system's work in the input phase and 1 after it; the physics
    // hook shows that later phases find the queue empty.
    app.AddPhaseHook(Engine::FramePhase::Input, look, -1);
    app.AddPhaseHook(Engine::FramePhase::Input, look, 1);
    app.AddPhaseHook(Engine::FramePhase::Physics, look);
    PointerInput::Press({150.0f, 150.0f});
    PointerInput::Drag({160.0f, 150.0f});
    EXPECT_TRUE(Touchable::Log().empty());
    app.Step();
    EXPECT_EQ(pendingSeen, (std::vector<std::size_t>{2, 0, 0}));
    // Two queued events make three calls: down, begin and drag.
    EXPECT_EQ(deliveredSeen, (std::vector<std::size_t>{0, 3, 3}));
}

// Steering-style handler: sums the horizontal movement.
class Steering : public Engine::Graphic, public Engine::PressHandler, public Engine::DragHandler {
public:
    float sum = 0.0f;
    int presses = 0;
    void OnPress(const Engine::PointerEventData&) override { ++presses; }
    void OnDrag(const Engine::PointerEventData& data) override { sum += data.delta.x; }
};

TEST_F(EventSystemTest, FramesWithRoutedDragsAllocateNothingOnceWarm) {
    auto* surface = Place<Steering>("Surface", canvas->transform(), Rect(0.0f, 0.0f, 1080.0f, 1920.0f));
    float x = 540.0f;
    auto frame = [&](int drags) {
        for (int i = 0; i < drags; ++i) {
            // Eight drags move x by 4 * 7 - 4 * 3 = 16 per frame. Over 110 frames it runs far past
            // the screen's right edge, but the pressed surface keeps receiving.
            x += (i % 2 == 0) ? 7.0f : -3.0f;
            PointerInput::Drag({x, 900.0f});
        }
        app.Step();
    };
    PointerInput::Press({x, 900.0f});
    // The first frames may allocate while buffers grow to the size that eight drags need; the
    // counter starts after them.
    for (int i = 0; i < 10; ++i) {
        frame(8);
    }
    Testing::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) {
        frame(8);
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(surface->presses, 1);
    // The movement of the warm-up frames is included: 110 * 16 = 1760, so no drag was dropped to
    // save an allocation.
    EXPECT_FLOAT_EQ(surface->sum, x - 540.0f);
}

} // namespace
