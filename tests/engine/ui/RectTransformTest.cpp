/*
 * Checks the geometry that follows from anchors, pivot, size delta and anchored position: local
 * rectangles, local positions, corner offsets, world corners and screen hits. The fixture builds a
 * small tree whose layout values are set in SetUp; the tests change one value and read the derived
 * ones straight back, without running a frame. A parent's change must therefore be visible in its
 * children and grandchildren as soon as they are read.
 */
#include "engine/ui/RectTransform.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

void ExpectNear(const Vector2& actual, const Vector2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    ExpectNear(actual.position(), expected.position());
    ExpectNear(actual.size(), expected.size());
}

// Drops the depth so that positions can be compared with the two-dimensional layout values.
Vector2 Local(const RectTransform* rect) {
    return {rect->localPosition().x, rect->localPosition().y};
}

// A 400 x 200 panel with a child that fills it less a margin, a corner badge and a label
// anchored to the top of the filling child.
struct RectTransformTest : testing::Test {
    Engine::Application app;
    // The order of these members matters: each parent must be initialised before the child whose
    // Make call takes its pointer.
    RectTransform* panel = Make("Panel", nullptr);
    RectTransform* fill = Make("Fill", panel);
    RectTransform* badge = Make("Badge", panel);
    RectTransform* label = Make("Label", fill);

    static RectTransform* Make(const char* name, RectTransform* parent) {
        return Engine::SceneObject::Create(name, parent)->AddComponent<RectTransform>();
    }

    void SetUp() override {
        panel->SetSizeDelta({400.0f, 200.0f});
        // Anchors spanning the whole parent turn the size delta into a difference from the
        // parent's size: 400 - 20 = 380 wide and 200 - 10 = 190 high.
        fill->SetAnchorMin({0.0f, 0.0f});
        fill->SetAnchorMax({1.0f, 1.0f});
        fill->SetSizeDelta({-20.0f, -10.0f});
        fill->SetAnchoredPosition({10.0f, 5.0f});
        // Both anchors meet in the panel's upper right corner, so here the size delta is the size
        // itself.
        badge->SetAnchorMin({1.0f, 1.0f});
        badge->SetAnchorMax({1.0f, 1.0f});
        badge->SetPivot({1.0f, 1.0f});
        badge->SetSizeDelta({50.0f, 20.0f});
        badge->SetAnchoredPosition({-5.0f, -5.0f});
        // Stretched across the width only: the label is as wide as the filling child, 380 + 0, and
        // has a fixed height of 30.
        label->SetAnchorMin({0.0f, 1.0f});
        label->SetAnchorMax({1.0f, 1.0f});
        label->SetPivot({0.5f, 1.0f});
        label->SetSizeDelta({0.0f, 30.0f});
        label->SetAnchoredPosition({0.0f, 0.0f});
    }
};

TEST_F(RectTransformTest, RectanglesFollowAnchorsPivotAndSize) {
    ExpectRect(panel->rect(), {-200.0f, -100.0f, 400.0f, 200.0f});
    ExpectRect(fill->rect(), {-190.0f, -95.0f, 380.0f, 190.0f});
    ExpectNear(Local(fill), {10.0f, 5.0f});
    // A rectangle is measured from its own pivot. With the pivot in the upper right corner it
    // extends to the left and down, hence the negative origin.
    ExpectRect(badge->rect(), {-50.0f, -20.0f, 50.0f, 20.0f});
    // The panel's upper right corner is (200, 100) in its own space; the anchored position of (-5,
    // -5) leads to (195, 95).
    ExpectNear(Local(badge), {195.0f, 95.0f});
    ExpectRect(label->rect(), {-190.0f, -30.0f, 380.0f, 30.0f});
    ExpectNear(Local(label), {0.0f, 95.0f});

    // An offset is the distance from an anchor to the matching corner. The lower left corner lies
    // at 10 - 190 = -180 and its anchor at -200, giving 20; vertically, -90 against -100 gives 10.
    ExpectNear(fill->offsetMin(), {20.0f, 10.0f});
    ExpectNear(fill->offsetMax(), {0.0f, 0.0f});
    ExpectNear(badge->offsetMin(), {-55.0f, -25.0f});
    ExpectNear(badge->offsetMax(), {-5.0f, -5.0f});

    // Moving the transform moves the anchored position with it.
    badge->SetLocalPosition({100.0f, 0.0f, 3.0f});
    // The anchor is still at (200, 100), so a local position of (100, 0) reads as (-100, -100).
    ExpectNear(badge->anchoredPosition(), {-100.0f, -100.0f});
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPositionsWhenTheParentResizes) {
    panel->SetSizeDelta({600.0f, 300.0f});
    ExpectNear(badge->anchoredPosition(), {-5.0f, -5.0f});
    // The corner anchor moved out to (300, 150), and the unchanged anchored position of (-5, -5)
    // is applied from there.
    ExpectNear(Local(badge), {295.0f, 145.0f});
    ExpectRect(fill->rect(), {-290.0f, -145.0f, 580.0f, 290.0f});
    ExpectNear(fill->anchoredPosition(), {10.0f, 5.0f});
    // The resize reaches the grandchild through the stretching child.
    ExpectNear(Local(label), {0.0f, 145.0f});
    ExpectRect(label->rect(), {-290.0f, -30.0f, 580.0f, 30.0f});

    // A pivot change keeps the anchored position, so the rectangle moves about it.
    panel->SetPivot({0.0f, 0.0f});
    ExpectRect(panel->rect(), {0.0f, 0.0f, 600.0f, 300.0f});
    // With the pivot in the lower left corner, the panel's upper right corner is (600, 300) in its
    // own space, so the badge moves although its anchored position did not.
    ExpectNear(Local(badge), {595.0f, 295.0f});
    ExpectNear(Local(fill), {310.0f, 155.0f});
    // The child's rectangle kept its size, so the grandchild stays put within it.
    ExpectNear(Local(label), {0.0f, 145.0f});
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    // Moving the lower left corner onto its anchor changes both size delta and anchored position;
    // the local position goes from (10, 5) to the centre.
    fill->SetOffsetMin({0.0f, 0.0f});
    ExpectNear(fill->offsetMin(), {0.0f, 0.0f});
    ExpectNear(fill->offsetMax(), {0.0f, 0.0f});
    ExpectRect(fill->rect(), {-200.0f, -100.0f, 400.0f, 200.0f});
    ExpectNear(Local(fill), {0.0f, 0.0f});

    // The lower left corner stays put, so the 5 units gained at the upper right are added to the
    // size: 50 + 5 and 20 + 5.
    badge->SetOffsetMax({0.0f, 0.0f});
    ExpectNear(badge->offsetMin(), {-55.0f, -25.0f});
    ExpectNear(badge->offsetMax(), {0.0f, 0.0f});
    ExpectNear(badge->sizeDelta(), {55.0f, 25.0f});

    badge->SetSizeWithCurrentAnchors(0, 80.0f);
    EXPECT_FLOAT_EQ(badge->rect().width, 80.0f);
    // Axis 0 is the width and axis 1 the height. This child stretches over a parent 200 high, so a
    // height of 50 is stored as 50 - 200 = -150.
    fill->SetSizeWithCurrentAnchors(1, 50.0f);
    EXPECT_FLOAT_EQ(fill->rect().height, 50.0f);
    EXPECT_FLOAT_EQ(fill->sizeDelta().y, -150.0f);
}

TEST_F(RectTransformTest, ScreenPointsHitTheRectangleOnItsPlane) {
    // Screen-space overlay: world units are pixels. The panel covers [100, 500) x [50, 250).
    panel->SetLocalPosition({300.0f, 150.0f, 0.0f});
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The left and bottom edges belong to the rectangle, the right and top edges do not: x = 100
    // hits, x = 500 misses.
    const Case cases[] = {{{100.0f, 50.0f}, true},
                          {{499.0f, 249.0f}, true},
                          {{99.0f, 60.0f}, false},
                          {{500.0f, 60.0f}, false},
                          {{300.0f, 250.0f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(panel->ContainsScreenPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    // Turned a quarter about the screen's depth axis it covers [200, 400) x [-50, 350).
    panel->SetLocalRotation(Engine::Quat::Euler(0.0f, 0.0f, 90.0f));
    // Each of these two points would give the opposite answer for the unturned rectangle.
    EXPECT_TRUE(panel->ContainsScreenPoint({210.0f, 340.0f}));
    EXPECT_FALSE(panel->ContainsScreenPoint({150.0f, 150.0f}));
    // Tilted, the hit is taken where the screen's line of sight meets the tilted plane.
    panel->SetLocalRotation(Engine::Quat::Euler(0.0f, 60.0f, 0.0f));
    // A turn of 60 degrees about the vertical axis halves the apparent width, as cos 60 = 0.5. The
    // panel then spans x from 200 to 400 on the screen.
    EXPECT_TRUE(panel->ContainsScreenPoint({390.0f, 150.0f}));
    EXPECT_FALSE(panel->ContainsScreenPoint({410.0f, 150.0f}));
    Vector2 local;
    ASSERT_TRUE(panel->ScreenPointToLocalPoint({350.0f, 150.0f}, local));
    // 50 pixels from the centre on the screen are 50 / 0.5 = 100 units along the tilted panel.
    ExpectNear(local, {100.0f, 0.0f});
    // Edge-on it covers nothing.
    panel->SetLocalRotation(Engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    // The line of sight now runs parallel to the plane, so even the panel's centre has no local
    // point to report.
    EXPECT_FALSE(panel->ScreenPointToLocalPoint({300.0f, 150.0f}, local));
    EXPECT_FALSE(panel->ContainsScreenPoint({300.0f, 150.0f}));
}

TEST_F(RectTransformTest, WorldCornersGoClockwiseFromTheBottomLeft) {
    panel->SetLocalPosition({300.0f, 150.0f, 2.0f});
    Vector3 corners[4];
    panel->GetWorldCorners(corners);
    // Half the size on either side of the position (300, 150); the depth of 2 carries over to all
    // four corners.
    const Vector3 expected[4] = {
        {100.0f, 50.0f, 2.0f}, {100.0f, 250.0f, 2.0f}, {500.0f, 250.0f, 2.0f}, {500.0f, 50.0f, 2.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(Engine::Vec::Distance(corners[i], expected[i]), 0.0f, 1e-4f) << i;
    }
}

} // namespace
