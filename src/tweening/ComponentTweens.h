/*
 * Supplies PropertyTween with small stateless structs, each pairing a Get that reads one engine
 * property with a Set that writes it. The classes at the end bind each struct to the record type
 * its functions take. Both functions receive that record, but just position and rotation consult
 * it, to choose between local and world space.
 */
#pragma once

#include "tweening/PropertyTween.h"

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Kinetra {

// Ready-made tweens of one property each, of a user-interface graphic, a rectangle transform or
// a transform. They differ only in the property, so each is one line over PropertyTween.

namespace TweenedProperties {

struct GraphicColor {
    using Target = Engine::Graphic;
    using Value = Engine::Color;
    static Value Get(const Target& graphic, const ColorTweenValues&) { return graphic.color(); }
    static void Set(Target& graphic, const ColorTweenValues&, const Value& value) { graphic.SetColor(value); }
};

// Getter and Setter are pasted in as member names of the rectangle transform, so a listed property
// must be a Vector2 with both. The expansion already ends in a semicolon, which is why the uses
// below have none.
#define KINETRA_RECT_PROPERTY(Name, Getter, Setter)                                                          \
    struct Name {                                                                                            \
        using Target = Engine::RectTransform;                                                                \
        using Value = Engine::Vector2;                                                                       \
        static Value Get(const Target& rect, const Vector2TweenValues&) { return rect.Getter(); }             \
        static void Set(Target& rect, const Vector2TweenValues&, const Value& value) { rect.Setter(value); } \
    };
// Getter and setter on a line must name the same property: a mismatched pair would still compile,
// but the tween would read one property and write another.
KINETRA_RECT_PROPERTY(AnchorMax, anchorMax, SetAnchorMax)
KINETRA_RECT_PROPERTY(AnchorMin, anchorMin, SetAnchorMin)
KINETRA_RECT_PROPERTY(AnchoredPosition, anchoredPosition, SetAnchoredPosition)
KINETRA_RECT_PROPERTY(OffsetMax, offsetMax, SetOffsetMax)
KINETRA_RECT_PROPERTY(OffsetMin, offsetMin, SetOffsetMin)
KINETRA_RECT_PROPERTY(Pivot, pivot, SetPivot)
KINETRA_RECT_PROPERTY(SizeDelta, sizeDelta, SetSizeDelta)
#undef KINETRA_RECT_PROPERTY

// The local position when the record says local, else the world position.
struct TransformPosition {
    using Target = Engine::Transform;
    using Value = Engine::Vector3;
    // Get and Set must test local() the same way, since a value read in one space is wrong in the
    // other. Under an unrotated, unscaled parent at x = 10, a child at local x = 2 reads 12 in
    // world space; writing that 12 back as local would move it to world x = 22.
    static Value Get(const Target& transform, const TransformTweenValues& values) {
        return values.local() ? transform.localPosition() : transform.position();
    }
    static void Set(Target& transform, const TransformTweenValues& values, const Value& value) {
        values.local() ? transform.SetLocalPosition(value) : transform.SetPosition(value);
    }
};

// Euler angles in degrees, each interpolated on its own from the angles the transform reports,
// with no wrap-around (350 to 10 turns 340 degrees backwards).
struct TransformRotation {
    using Target = Engine::Transform;
    using Value = Engine::Vector3;
    static Value Get(const Target& transform, const TransformTweenValues& values) {
        return values.local() ? transform.localEulerAngles() : transform.eulerAngles();
    }
    static void Set(Target& transform, const TransformTweenValues& values, const Value& value) {
        values.local() ? transform.SetLocalEulerAngles(value) : transform.SetEulerAngles(value);
    }
};

struct TransformScale {
    using Target = Engine::Transform;
    using Value = Engine::Vector3;
    // Scale is read and written in local space alone, so its record needs no local() choice: under
    // a parent scaled by 2, a value of 3 is still written as 3.
    static Value Get(const Target& transform, const Vector3TweenValues&) { return transform.localScale(); }
    static void Set(Target& transform, const Vector3TweenValues&, const Value& value) {
        transform.SetLocalScale(value);
    }
};

} // namespace TweenedProperties

// The record named here must be one that the struct's Get and Set accept.
class GraphicColorTween : public PropertyTween<ColorTweenValues, TweenedProperties::GraphicColor> {};
class RectTransformAnchorMaxTween : public PropertyTween<Vector2TweenValues, TweenedProperties::AnchorMax> {};
class RectTransformAnchorMinTween : public PropertyTween<Vector2TweenValues, TweenedProperties::AnchorMin> {};
class RectTransformAnchoredPositionTween
    : public PropertyTween<Vector2TweenValues, TweenedProperties::AnchoredPosition> {};
class RectTransformOffsetMaxTween : public PropertyTween<Vector2TweenValues, TweenedProperties::OffsetMax> {};
class RectTransformOffsetMinTween : public PropertyTween<Vector2TweenValues, TweenedProperties::OffsetMin> {};
class RectTransformPivotTween : public PropertyTween<Vector2TweenValues, TweenedProperties::Pivot> {};
class RectTransformSizeDeltaTween : public PropertyTween<Vector2TweenValues, TweenedProperties::SizeDelta> {};
// Position and rotation need TransformTweenValues because their structs call local() on the
// record.
class TransformPositionTween : public PropertyTween<TransformTweenValues, TweenedProperties::TransformPosition> {};
class TransformRotationTween : public PropertyTween<TransformTweenValues, TweenedProperties::TransformRotation> {};
class TransformScaleTween : public PropertyTween<Vector3TweenValues, TweenedProperties::TransformScale> {};

} // namespace Kinetra
