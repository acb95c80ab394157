#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledList.h"
#include "engine/math/Vector.h"

#include <span>

namespace Engine {

class GameObject;
class RectTransform;

// A layer of user interface drawn over the scene (a screen-space overlay). A root canvas, one
// without a canvas above it, covers the screen: its rectangle is the screen's size with its
// lower-left corner at the world origin, so world units under it are pixels with (0, 0) at the
// bottom left of the screen, as pointer positions are. A canvas below another one is a plain
// rectangle of its parent canvas and takes its sort order.
//
// Graphics under a canvas are drawn, and take pointer hits, only while every canvas above them is
// enabled. Root canvases with a higher sort order are drawn over those with a lower one; within
// one order, graphics are drawn in hierarchy order (parents before children, siblings in order),
// so the last one drawn is the topmost.
class Canvas final : public Behaviour {
public:
    // The canvas on the object, or null (a type check without a dynamic cast).
    static Canvas* On(const GameObject& object);
    // The nearest canvas on the object or above it, active or not; null when there is none.
    static Canvas* InParents(const GameObject& object);

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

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
    int _enabledSlot = -1;
};

} // namespace Engine
