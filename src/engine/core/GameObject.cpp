/*
 * Builds scene objects and changes their components, active state, layer and scene, leaving the
 * component calls that follow to Internal::Lifecycle. An object is made with its transform already
 * at index 0 of _components, and _transform points at that same component. Components join through
 * Attach, which stores them first and reports them to Lifecycle second. SetActive and MoveToScene
 * ask Lifecycle::Live before and after their change and report only a real switch. Destruction
 * goes through TearDown, which makes the remaining calls before memory is freed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace Engine {

// The transform is wired by hand, not through Attach, which expects an old transform to replace
// and would also notify the lifecycle.
GameObject::GameObject(std::string objectName, Scene* scene) : name(std::move(objectName)), _scene(scene) {
    _transform = new Transform();
    _transform->_gameObject = this;
    _transform->_type = &ComponentType::Of<Transform>();
    _components.push_back(_transform);
}

// Frees whatever is still listed. Lifecycle::TearDownObject deletes the components itself and
// clears the list first, so nothing is deleted twice on that path.
GameObject::~GameObject() {
    for (Component* component : _components) {
        delete component;
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // A parent's scene wins over the creation scene, so a child starts out in the same scene as
    // its parent.
    Scene& scene = parent != nullptr && parent->gameObject()->_scene != nullptr
                       ? *parent->gameObject()->_scene
                       : SceneManager::creationScene();
    GameObject* object = scene.CreateGameObject(std::move(name));
    if (parent != nullptr) {
        object->_transform->SetParent(parent, false);
    }
    return object;
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    return scene.CreateGameObject(std::move(name));
}

void GameObject::TearDown() {
    Internal::Lifecycle::TearDownObject(this);
}

// Lifecycle::Attached comes last because it may run OnCreate at once, and that call must already
// find the component on its object.
Component* GameObject::Attach(Component* component, ComponentType& type) {
    component->_gameObject = this;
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

// Swaps in a transform without any OnDestroy call for the old one, which is deleted at the end;
// pointers to it held elsewhere are invalid afterwards.
void GameObject::ReplaceTransform(Transform* transform, ComponentType& type) {
    (void)type;
    Transform* old = _transform;
    transform->_localPosition = old->_localPosition;
    transform->_localRotation = old->_localRotation;
    transform->_localScale = old->_localScale;
    transform->_parent = old->_parent;
    if (old->_parent != nullptr) {
        // Replacing the pointer in place keeps the sibling order: children {A, old, B} become {A,
        // transform, B}.
        std::replace(old->_parent->_children.begin(), old->_parent->_children.end(), old, transform);
    }
    transform->_children = std::move(old->_children);
    for (Transform* child : transform->_children) {
        child->_parent = transform;
    }
    // Whoever watched the old transform watches its replacement.
    transform->_watchers = old->_watchers;
    // The watchers now belong to the replacement, so the old transform must let go of them before
    // it is deleted.
    old->_watchers = nullptr;
    transform->_dirty = false;
    transform->MarkDirty();
    _components[0] = transform;
    _transform = transform;
    delete old;
}

void GameObject::SetLayer(int value) {
    if (value == _layer) {
        return;
    }
    _layer = value;
    Internal::PhysicsWorld::ObjectLayerChanged(*this);
}

void GameObject::SendTriggerEnter(Collider& other) {
    // The size and the active flag are read again on each pass because a handler may add
    // components or deactivate the object.
    for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
        Component* component = _components[i];
        if (component->_createCalled && !component->_tornDown) {
            component->OnOverlapBegin(other);
        }
    }
}

void GameObject::SendTriggerStay(Collider& other) {
    for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
        Component* component = _components[i];
        if (component->_createCalled && !component->_tornDown) {
            component->OnOverlapStay(other);
        }
    }
}

void GameObject::SendTriggerExit(Collider& other) {
    for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
        Component* component = _components[i];
        if (component->_createCalled && !component->_tornDown) {
            component->OnOverlapEnd(other);
        }
    }
}

Component* GameObject::AddComponent(ComponentType& type) {
    // Returns null for a type that can't be created and for plain Transform, which the object
    // already has. Asking again for the current transform's derived type returns the existing one.
    if (type.create == nullptr || &type == &ComponentType::Of<Transform>()) {
        return nullptr;
    }
    if (&type == &_transform->type()) {
        return _transform;
    }
    return Attach(type.create(), type);
}

int GameObject::IndexOfComponent(const Component* component) const {
    auto at = std::find(_components.begin(), _components.end(), component);
    return at == _components.end() ? -1 : static_cast<int>(at - _components.begin());
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) {
        return;
    }
    // Under an inactive parent the object is not live before or after, so only _activeSelf changes
    // and no component is called.
    const bool wasLive = Internal::Lifecycle::Live(this);
    _activeSelf = value;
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

std::string GameObject::path() const {
    std::string result = name;
    for (const GameObject* object = parentObject(); object != nullptr; object = object->parentObject()) {
        result = object->name + "/" + result;
    }
    return result;
}

bool GameObject::survivesLoads() const {
    return _scene == &SceneManager::persistentScene();
}

void GameObject::MoveToScene(Scene& scene) {
    if (_transform->_parent != nullptr || _scene == &scene) {
        return;
    }
    // Moving between two running scenes leaves a live object live, so its components carry on
    // without being disabled and enabled again.
    const bool wasLive = Internal::Lifecycle::Live(this);
    if (_scene != nullptr) {
        _scene->RemoveRoot(this);
    }
    scene.AddRoot(this);
    _transform->AssignScene(&scene);
    const bool nowLive = Internal::Lifecycle::Live(this);
    if (nowLive && !wasLive) {
        Internal::Lifecycle::Activated(this);
    } else if (wasLive && !nowLive) {
        Internal::Lifecycle::Deactivated(this);
    }
}

GameObject* GameObject::parentObject() const {
    return _transform->_parent != nullptr ? _transform->_parent->_gameObject : nullptr;
}

int GameObject::childObjectCount() const {
    return _transform->childCount();
}

GameObject* GameObject::GetChildObject(int index) const {
    return _transform->GetChild(index)->_gameObject;
}

} // namespace Engine
