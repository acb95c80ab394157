/*
 * Holds a fade value that stays within [0, 1], because both SetAlpha and loading pass through the
 * same clamp.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Scalar.h"
#include "engine/ui/ExactComponent.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::CanvasGroup, "CanvasGroup");

CanvasGroup* CanvasGroup::On(const SceneObject& object) {
    return ExactComponent<CanvasGroup>(object);
}

void CanvasGroup::SetAlpha(float value) {
    _alpha = Scalar::Clamp01(value);
}

void CanvasGroup::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("_alpha", _alpha);
}

void CanvasGroup::OnAfterLoad() {
    // The visitor fills _alpha directly, so a value of 1.5 in a file is still 1.5 here and becomes
    // 1.
    SetAlpha(_alpha);
}

} // namespace Engine
