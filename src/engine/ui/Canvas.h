#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledList.h"
#include "engine/math/Vector.h"

#include <span>

namespace Engine {

class SceneObject;
class RectTransform;

// A layer of user interface drawn over the scene (a screen-space overlay). A root canvas, one
// without a canvas above it, covers the screen: its rectangle is the screen's size with its
// lower-left corner at the world origin, so world units under it are pixels with (0, 0) at the
// bottom left of the screen, as pointer positions are. A canvas below another one is a plain
// rectangle of its parent canvas and takes its sort order.
//
// A root canvas with a design short side is scaled so that the screen's shorter side is that
// many canvas units: its rectangle is the screen's size divided by the scale, and its transform
// carries the scale. A layout authored for 720x1280 with a design short side of 720 is drawn at
// its authored size on a 720x1280 phone and a 1280x720 window, one and a half times as large on
// a 1080x2400 phone (a canvas of 720x1600) and twice on a 1440x3200 one: the canvas is never
// narrower or shorter than the short side, so elements laid out within that square around their
// anchors stay on the screen in either orientation, and text keeps its size relative to the
// screen. 0 (the default) keeps canvas units as pixels.
//
// Graphics under a canvas are drawn, and take pointer hits, only while every canvas above them is
// enabled. Root canvases with a higher sort order are drawn over those with a lower one; within
// one order, graphics are drawn in hierarchy order (parents before children, siblings in order),
// so the last one drawn is the topmost.
class Canvas final : public Behaviour {
public:
    // The canvas on the object, or null (a type check without a dynamic cast).
    static Canvas* On(const SceneObject& object);
    // The nearest canvas on the object or above it, active or not; null when there is none.
    static Canvas* InParents(const SceneObject& object);

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    float designShortSide() const { return _designShortSide; }
    void SetDesignShortSide(float units);
    // Screen pixels per canvas unit for a root canvas at the current screen size (1 without a
    // design short side).
    float scaleFactor() const;

    bool isRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // The size this canvas covers, in pixels (the screen's, for a root canvas).
    Vector2 size() const;

    // Fits every enabled root canvas to the current screen size where it changed. The event
    // system calls it before routing pointer input each frame, and drawing before it draws.
    static void FitAllToScreen();
    // Every enabled canvas, root or not, in no particular order.
    static std::span<Canvas* const> enabledCanvases() { return Enabled().members(); }

    void Fields(FieldVisitor& visitor) override;

protected:
    // Makes sure the object has a rectangle transform.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitToScreen();
    static EnabledList<Canvas>& Enabled();

    int _sortingOrder = 0;
    float _designShortSide = 0.0f;
    int _enabledSlot = -1;
};

} // namespace Engine
