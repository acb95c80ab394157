#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

class SceneObject;

// Fades everything drawn on its object and below it: a graphic is drawn with the product of the
// alphas of every enabled group on its object and its ancestors (Graphic::inheritedAlpha). The
// alpha multiplies at draw time, so changing it every frame (a fade, a sequence) rebuilds no
// geometry. A disabled group fades nothing.
class CanvasGroup final : public Behaviour {
public:
    // The group on the object, or null (a type check without a dynamic cast: graphics ask it of
    // every ancestor when they are drawn).
    static CanvasGroup* On(const SceneObject& object);

    float alpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float value);

    void Fields(FieldVisitor& visitor) override;
    void OnAfterLoad() override;

private:
    float _alpha = 1.0f;
};

} // namespace Engine
