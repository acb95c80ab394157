#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace Engine {

// The transform of a user-interface element: a rectangle laid out inside its parent's rectangle.
//
// The anchors (anchorMin, anchorMax) are fractions of the parent's rectangle; they span the
// anchor rectangle, which sizeDelta grows (so equal anchors give a fixed size of sizeDelta). The
// pivot is the fraction of this rectangle that sits at the local position; anchoredPosition is
// that position measured from the point of the anchor rectangle at the pivot's fractions:
//
//   size       = parent size * (anchorMax - anchorMin) + sizeDelta
//   rect()     = (-pivot.x * size.x, -pivot.y * size.y, size.x, size.y)     in local space
//   localPosition.xy = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//                      + anchoredPosition
//
// The local position is the stored one (it is the Transform's), so moving the transform moves
// the anchored position with it. Changing anchors, pivot or size keeps the anchored position
// and size delta; when a rectangle changes, its rectangle children keep theirs too (their local
// positions follow). A parent that is not a rectangle counts as an empty rectangle at its origin.
//
// In content files the pose's position is the local position, so authored elements are laid out
// for the authored sizes: give a root canvas the design resolution as its size delta, and when it
// is fitted to the real screen its elements keep their anchored positions.
class RectTransform final : public Transform {
public:
    RectTransform() = default;

    // The transform as a rectangle transform, or null. A type check without a dynamic cast:
    // layout and pointer hits ask it for every ancestor.
    static RectTransform* Of(Transform* transform);
    static const RectTransform* Of(const Transform* transform);

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;
    // The corners of this rectangle relative to the anchor rectangle's corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);
    void SetPivot(const Vector2& value);
    void SetSizeDelta(const Vector2& value);
    void SetAnchoredPosition(const Vector2& value);
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);
    // Sets the size of the rectangle along x (0) or y (1) by changing sizeDelta.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // This rectangle in its local space.
    Rect rect() const;
    // The parent's rectangle in the parent's local space.
    Rect parentRect() const;

    // The world corners, clockwise from the bottom left (bottom left, top left, top right,
    // bottom right).
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // For a screen-space overlay: the point of this rectangle's plane under the screen point
    // (world units are pixels there), in local space. False when the plane is edge-on to the
    // screen.
    bool ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    void Fields(FieldVisitor& visitor) override;

private:
    // The rectangle and the anchored reference point for a given parent rectangle.
    Rect RectIn(const Rect& parent) const;
    Vector2 ReferenceIn(const Rect& parent) const;
    // After a change of this rectangle (it was `before`): children keep their anchored positions.
    void RectChanged(const Rect& before);
    void ParentRectChanged(const Rect& before, const Rect& after);
    // Applies a change of the layout values that keeps the anchored position.
    template <class Change> void Relayout(Change change);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

} // namespace Engine
