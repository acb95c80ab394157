#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// The first component of exactly the class T on the object (the transform, always first, is
// skipped), or null: a type check without a dynamic cast, for lookups that drawing and pointer
// hits make of every ancestor.
template <class T> T* ExactComponent(const SceneObject& object) {
    const ComponentType& wanted = ComponentType::Of<T>();
    const int count = object.componentCount();
    for (int i = 1; i < count; ++i) {
        Component* component = object.GetComponentAt(i);
        if (&component->type() == &wanted) {
            return static_cast<T*>(component);
        }
    }
    return nullptr;
}

} // namespace Engine
