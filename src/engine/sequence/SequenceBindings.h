#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <type_traits>

namespace Engine::SequenceBindings {

// A track's bound object as the kind its mixer drives: the object itself when it is one, else
// the scene object of a bound component, or the first component of the kind on a bound object
// (or on a bound component's object). Null when there is none.
template <class T> T* As(Object* bound) {
    if (bound == nullptr) {
        return nullptr;
    }
    if (T* direct = dynamic_cast<T*>(bound)) {
        return direct;
    }
    SceneObject* object = dynamic_cast<SceneObject*>(bound);
    if (object == nullptr) {
        if (auto* component = dynamic_cast<Component*>(bound)) {
            object = component->sceneObject();
        }
    }
    if (object == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
        return object;
    } else {
        return object->GetComponent<T>();
    }
}

} // namespace Engine::SequenceBindings
