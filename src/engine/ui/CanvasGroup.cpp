#include "engine/ui/CanvasGroup.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Scalar.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::CanvasGroup, "CanvasGroup");

CanvasGroup* CanvasGroup::On(const GameObject& object) {
    const ComponentType& groupType = ComponentType::Of<CanvasGroup>();
    const int count = object.componentCount();
    for (int i = 1; i < count; ++i) {
        Component* component = object.GetComponentAt(i);
        if (&component->type() == &groupType) {
            return static_cast<CanvasGroup*>(component);
        }
    }
    return nullptr;
}

void CanvasGroup::SetAlpha(float value) {
    _alpha = Scalar::Clamp01(value);
}

void CanvasGroup::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("_alpha", _alpha);
}

void CanvasGroup::OnAfterLoad() {
    SetAlpha(_alpha);
}

} // namespace Engine
