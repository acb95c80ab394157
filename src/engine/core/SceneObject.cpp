/*
 * Ties an object's name, flags, components and transform to its scene and to the lifecycle calls.
 * The object owns its components; the transform is held both in its own pointer and at index 0 of
 * the list. Creation makes a root in a scene and then parents it, and attaching links a component
 * fully before Lifecycle hears of it. Activation and scene moves compare liveness before and after
 * the change and report only a real transition.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Engine {

// Sets the transform's links by hand, without Attach, and does not list the object among the
// scene's roots; Scene::CreateSceneObject does that.
SceneObject::SceneObject(std::string objectName, Scene* scene) : name(std::move(objectName)), _scene(scene) {
    _transform = new Transform();
    _transform->_sceneObject = this;
    _transform->_type = &ComponentType::Of<Transform>();
    _components.push_back(_transform);
}

SceneObject::~SceneObject() {
    for (Component* component : _components) {
        delete component;
    }
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    // A parent's scene wins over the creation scene, so a child made during a load still lands in
    // its parent's scene.
    Scene& scene = parent != nullptr && parent->sceneObject()->_scene != nullptr
                       ? *parent->sceneObject()->_scene
                       : SceneManager::creationScene();
    SceneObject* object = scene.CreateSceneObject(std::move(name));
    if (parent != nullptr) {
        object->_transform->SetParent(parent, false);
    }
    return object;
}

SceneObject* SceneObject::Create(std::string name, Scene& scene) {
    return scene.CreateSceneObject(std::move(name));
}

void SceneObject::TearDown() {
    Internal::Lifecycle::TearDownObject(this);
}

Component* SceneObject::Attach(Component* component, ComponentType& type) {
    component->_sceneObject = this;
    component->_type = &type;
    if (auto* transform = dynamic_cast<Transform*>(component)) {
        ReplaceTransform(transform, type);
        Internal::Lifecycle::Attached(component);
        return component;
    }
    _components.push_back(component);
    Internal::Lifecycle::Attached(component);
    return component;
}

// Puts a Transform-derived component in the old one's place, taking over its pose, links and
// watchers. Raw pointers to the old transform are invalid afterwards, as it is deleted.
void SceneObject::ReplaceTransform(Transform* transform, ComponentType& type) {
    (void)type;
    Transform* old = _transform;
    transform->_localPosition = old->_localPosition;
    transform->_localRotation = old->_localRotation;
    transform->_localScale = old->_localScale;
    transform->_parent = old->_parent;
    if (old->_parent != nullptr) {
        // Swapped in place, so the object keeps its position among its siblings.
        std::replace(old->_parent->_children.begin(), old->_parent->_children.end(), old, transform);
    }
    transform->_children = std::move(old->_children);
    for (Transform* child : transform->_children) {
        child->_parent = transform;
    }
    // Whoever watched the old transform watches its replacement.
    transform->_watchers = old->_watchers;
    old->_watchers = nullptr;
    transform->_dirty = false;
    transform->MarkDirty();
    // Overwritten, not appended: index 0 must stay the transform, and the other indices must not
    // shift.
    _components[0] = transform;
    _transform = transform;
    delete old;
}

void SceneObject::SetLayer(int value) {
    if (value == _layer) {
        return;
    }
    // Stored as given, without wrapping, and before the calls, so OnLayerChanged already reads the
    // new layer.
    _layer = value;
    for (Component* component : _components) {
        component->OnLayerChanged();
    }
}

void SceneObject::SendOverlapBegin(Collider& other) {
    // Goes by index and rereads the size each time because a handler may add components, which can
    // reallocate the list.
    for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
        Component* component = _components[i];
        if (component->_createCalled && !component->_tornDown) {
            component->OnOverlapBegin(other);
        }
    }
}

void SceneObject::SendOverlapStay(Collider& other) {
    for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
        Component* component = _components[i];
        if (component->_createCalled && !component->_tornDown) {
            component->OnOverlapStay(other);
        }
    }
}

void SceneObject::SendOverlapEnd(Collider& other) {
    for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
        Component* component = _components[i];
        if (component->_createCalled && !component->_tornDown) {
            component->OnOverlapEnd(other);
        }
    }
}

Component* SceneObject::AddComponent(ComponentType& type) {
    if (type.create == nullptr || &type == &ComponentType::Of<Transform>()) {
        return nullptr;
    }
    // A second request for the same Transform-derived type returns the existing one instead of
    // replacing it.
    if (&type == &_transform->type()) {
        return _transform;
    }
    return Attach(type.create(), type);
}

int SceneObject::IndexOfComponent(const Component* component) const {
    auto at = std::find(_components.begin(), _components.end(), component);
    return at == _components.end() ? -1 : static_cast<int>(at - _components.begin());
}

void SceneObject::SetActive(bool value) {
    if (_activeSelf == value) {
        return;
    }
    const bool wasLive = Internal::Lifecycle::Live(this);
    _activeSelf = value;
    // A root has no parent to hold it back, so it counts as having an active one.
    _transform->RefreshActive(parentObject() == nullptr || parentObject()->_activeInHierarchy);
    const bool nowLive = Internal::Lifecycle::Live(this);
    if (wasLive == nowLive) {
        return;
    }
    if (nowLive) {
        Internal::Lifecycle::Activated(this);
    } else {
        Internal::Lifecycle::Deactivated(this);
    }
}

std::string SceneObject::path() const {
    std::string result = name;
    // Prepends each ancestor: for C under B under the root A, the result goes C, B/C, A/B/C.
    for (const SceneObject* object = parentObject(); object != nullptr; object = object->parentObject()) {
        result = object->name + "/" + result;
    }
    return result;
}

bool SceneObject::survivesLoads() const {
    return _scene == &SceneManager::persistentScene();
}

void SceneObject::MoveToScene(Scene& scene) {
    if (_transform->_parent != nullptr || _scene == &scene) {
        return;
    }
    const bool wasLive = Internal::Lifecycle::Live(this);
    if (_scene != nullptr) {
        _scene->RemoveRoot(this);
    }
    scene.AddRoot(this);
    _transform->AssignScene(&scene);
    const bool nowLive = Internal::Lifecycle::Live(this);
    // A move between two running scenes leaves liveness as it was, so the hierarchy carries on
    // without being deactivated and activated again.
    if (nowLive && !wasLive) {
        Internal::Lifecycle::Activated(this);
    } else if (wasLive && !nowLive) {
        Internal::Lifecycle::Deactivated(this);
    }
}

SceneObject* SceneObject::parentObject() const {
    return _transform->_parent != nullptr ? _transform->_parent->_sceneObject : nullptr;
}

int SceneObject::childObjectCount() const {
    return _transform->childCount();
}

// The index must be between 0 and childObjectCount() - 1, as the child found is dereferenced at
// once.
SceneObject* SceneObject::GetChildObject(int index) const {
    return _transform->GetChild(index)->_sceneObject;
}

} // namespace Engine
