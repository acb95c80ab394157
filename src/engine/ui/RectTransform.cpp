/*
 * Computes a rectangle from four stored layout values, the inherited local position and the
 * parent's rectangle. Nothing derived is cached: rect() and anchoredPosition() work it out on each
 * call, walking up through the rectangle parents. Setters of anchors, pivot and size go through
 * Relayout, which holds the anchored position and then hands the old and new rectangle down to the
 * children. Children shift their stored local positions by the difference, so the walk down must
 * run on every layout change.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/FieldVisitor.h"

#include <cmath>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::RectTransform, "RectTransform");

void RectTransform::Fields(FieldVisitor& visitor) {
    Transform::Fields(visitor);
    visitor("_anchorMin", _anchorMin);
    visitor("_anchorMax", _anchorMax);
    visitor("_pivot", _pivot);
    visitor("_sizeDelta", _sizeDelta);
}

RectTransform* RectTransform::Of(Transform* transform) {
    // Comparing the exact type is enough because the class is final, so no derived type can be
    // missed.
    return transform != nullptr && &transform->type() == &ComponentType::Of<RectTransform>()
               ? static_cast<RectTransform*>(transform)
               : nullptr;
}

const RectTransform* RectTransform::Of(const Transform* transform) {
    return Of(const_cast<Transform*>(transform));
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // With a parent 800 wide, anchors 0.25 to 0.75 and a size delta of 20, the width is 800 * 0.5
    // + 20 = 420; a pivot of 0.5 then puts the left edge at -210.
    const Vector2 size = parent.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ReferenceIn(const Rect& parent) const {
    return parent.min() + parent.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

Rect RectTransform::parentRect() const {
    // rect() of the parent asks for its own parent in turn, so the cost grows with the depth of
    // nested rectangles.
    const auto* parentRectTransform = Of(parent());
    return parentRectTransform != nullptr ? parentRectTransform->rect() : Rect();
}

Rect RectTransform::rect() const {
    return RectIn(parentRect());
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = localPosition();
    return Vector2(local.x, local.y) - ReferenceIn(parentRect());
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - _sizeDelta * _pivot;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + _sizeDelta * (Vector2(1.0f) - _pivot);
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    const Vector2 reference = ReferenceIn(parentRect());
    const Vector3 local = localPosition();
    SetLocalPosition({reference.x + value.x, reference.y + value.y, local.z});
}

template <class Change> void RectTransform::Relayout(Change change) {
    // All three values depend on the fields that change() overwrites, so they must be taken before
    // it runs.
    const Rect parent = parentRect();
    const Vector2 anchored = anchoredPosition();
    const Rect before = RectIn(parent);
    change();
    const Vector2 reference = ReferenceIn(parent);
    const Vector3 local = localPosition();
    const Vector3 moved(reference.x + anchored.x, reference.y + anchored.y, local.z);
    // The size delta plays no part in the reference point, so a pure size change normally leaves
    // the position alone.
    if (moved != local) {
        SetLocalPosition(moved);
    }
    RectChanged(before);
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    Relayout([&] { _anchorMin = value; });
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    Relayout([&] { _anchorMax = value; });
}

void RectTransform::SetPivot(const Vector2& value) {
    Relayout([&] { _pivot = value; });
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    Relayout([&] { _sizeDelta = value; });
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const int i = axis == 0 ? 0 : 1;
    const float parentSize = parentRect().size()[i];
    Vector2 sizeDelta = _sizeDelta;
    // Solves the size formula for the delta: under a parent 800 wide with anchors 0 to 1, a size
    // of 600 gives -200.
    sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sizeDelta);
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    // Moves the lower-left corner only: the size grows by what the corner moved down-left, and
    // the pivot follows the part of the move on its far side.
    const Vector2 offset = value - offsetMin();
    // With pivot 0.5, width 100 and anchored position 0, moving the left edge from -50 to -70
    // gives an offset of -20: the width becomes 120, the anchored position -10, and the right edge
    // stays at 50.
    const Vector2 anchored = anchoredPosition() + offset * (Vector2(1.0f) - _pivot);
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset = value - offsetMax();
    // The mirror case: the pivot follows by its own fraction of the move, which keeps the
    // lower-left corner still.
    const Vector2 anchored = anchoredPosition() + offset * _pivot;
    SetSizeDelta(_sizeDelta + offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::RectChanged(const Rect& before) {
    const Rect after = rect();
    if (after == before) {
        return;
    }
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
        if (auto* child = Of(GetChild(i))) {
            child->ParentRectChanged(before, after);
        }
    }
}

void RectTransform::ParentRectChanged(const Rect& before, const Rect& after) {
    // The parent already has its new rectangle here, so anchoredPosition() would mix old and new
    // values; the two references give the move instead. A child anchored at the right of a centred
    // parent growing from 800 to 1000 wide shifts by 500 - 400 = 100.
    const Vector2 shift = ReferenceIn(after) - ReferenceIn(before);
    if (shift != Vector2(0.0f)) {
        const Vector3 local = localPosition();
        SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
    }
    const Rect mineBefore = RectIn(before);
    const Rect mineAfter = RectIn(after);
    // Equal anchors give a size independent of the parent, so the walk usually ends here for
    // fixed-size elements.
    if (mineAfter == mineBefore) {
        return;
    }
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
        if (auto* child = Of(GetChild(i))) {
            child->ParentRectChanged(mineBefore, mineAfter);
        }
    }
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect();
    corners[0] = TransformPoint({r.x, r.y, 0.0f});
    corners[1] = TransformPoint({r.x, r.y + r.height, 0.0f});
    corners[2] = TransformPoint({r.x + r.width, r.y + r.height, 0.0f});
    corners[3] = TransformPoint({r.x + r.width, r.y, 0.0f});
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const {
    // The line through the screen point along the screen's depth axis, met with this
    // rectangle's plane.
    const Vector3 normal = rotation() * Vector3(0.0f, 0.0f, 1.0f);
    if (std::fabs(normal.z) < 1e-6f) {
        return false;
    }
    const Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
    const Vector3 toPlane = position() - origin;
    // Solves the plane equation for z at the screen point; dividing by normal.z is why edge-on
    // planes are turned away above.
    const float depth = (normal.x * toPlane.x + normal.y * toPlane.y + normal.z * toPlane.z) / normal.z;
    const Vector3 local = InverseTransformPoint({origin.x, origin.y, depth});
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    Vector2 local;
    // The point is set only on success, so the conversion has to come first.
    return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

} // namespace Engine
