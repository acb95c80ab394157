#pragma once

#include "engine/content/DataAsset.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <type_traits>

namespace Engine {

class Transform;

// Clones a template (a template file's root or any scene object) with its whole hierarchy into the parent's
// scene, or else the scene being loaded or the active scene. The serialised fields of every
// component are copied; references that point into the cloned hierarchy are redirected to the
// clone, all others keep pointing at what they pointed at; then every cloned component's
// OnAfterLoad runs, as after loading a file. The clone's root is named after the
// original with " (copy)" appended and is active when the original is; an active clone in a
// running scene is created and enabled at once.
//
// Without a parent the clone takes the original's world pose. With a parent it keeps the
// original's local pose under the new parent, or its world pose with keepWorldPose.
SceneObject* CloneSceneObject(const SceneObject& original, Transform* parent, bool keepWorldPose);
SceneObject* CloneSceneObject(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent);
// Clones the component's scene object; returns the clone's matching component.
Component* CloneComponent(const Component& original, Transform* parent, bool keepWorldPose);
Component* CloneComponent(const Component& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent);
// A new asset of the same type with the fields copied, then OnAfterLoad.
DataAsset* CloneDataAsset(const DataAsset& original);

// Clone(sceneObject), Clone(component) -> the clone's matching component,
// Clone(dataAsset) -> the cloned asset.
template <class T>
std::remove_const_t<T>* Clone(T* original, Transform* parent = nullptr,
                                    bool keepWorldPose = false) {
    using Plain = std::remove_const_t<T>;
    if (original == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_same_v<Plain, SceneObject>) {
        return CloneSceneObject(*original, parent, keepWorldPose);
    } else if constexpr (std::is_base_of_v<Component, Plain>) {
        return static_cast<Plain*>(CloneComponent(*original, parent, keepWorldPose));
    } else {
        static_assert(std::is_base_of_v<DataAsset, Plain>,
                      "Clone clones objects, components and assets");
        return static_cast<Plain*>(CloneDataAsset(*original));
    }
}

template <class T>
std::remove_const_t<T>* Clone(T* original, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent = nullptr) {
    using Plain = std::remove_const_t<T>;
    if (original == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_same_v<Plain, SceneObject>) {
        return CloneSceneObject(*original, position, rotation, parent);
    } else {
        static_assert(std::is_base_of_v<Component, Plain>, "Clone clones objects and components");
        return static_cast<Plain*>(CloneComponent(*original, position, rotation, parent));
    }
}

} // namespace Engine
