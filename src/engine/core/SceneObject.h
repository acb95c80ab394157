#pragma once

#include "engine/core/Object.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Collider;
class Component;
class Scene;
class Transform;
struct ComponentType;

// An object of a scene: a name, an active flag, a transform (always its first component) and
// components. Component look-ups in children and parents walk the hierarchy depth first, the
// object itself first, components in the order they were added ("hierarchy order"); without
// includeInactive they skip objects that are not active in the hierarchy.
class SceneObject final : public Object {
public:
    // Makes an active object in the scene being loaded, or else the active scene; under
    // `parent` (keeping its identity local pose) when one is given.
    static SceneObject* Create(std::string name = "SceneObject", Transform* parent = nullptr);
    static SceneObject* Create(std::string name, Scene& scene);

    std::string name;

    // The physics layer (0-31; other values wrap): which colliders meet in trigger contacts and
    // which overlap queries see the object (see Physics.h).
    int layer() const { return _layer; }
    void SetLayer(int value);

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    void SetActive(bool value);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }

    // Adding a class derived from Transform (a rectangle transform, say) replaces the object's
    // transform, keeping its pose, parent and children.
    template <class T> T* AddComponent();
    // Adds a component of a registered or known type (the content loader's entry point).
    Component* AddComponent(ComponentType& type);

    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const;

    int componentCount() const { return static_cast<int>(_components.size()); }
    Component* GetComponentAt(int index) const { return _components[static_cast<std::size_t>(index)]; }
    int IndexOfComponent(const Component* component) const;

    // Physics delivers trigger contacts through these: every created component of the object
    // receives the call, enabled or not (so a disabled behaviour can switch itself on); once a
    // call makes the object inactive, the rest get none.
    void SendOverlapBegin(Collider& other);
    void SendOverlapStay(Collider& other);
    void SendOverlapEnd(Collider& other);

    // The names from the root down, joined by '/'.
    std::string path() const;
    // True when the object lives in the scene that survives scene loads.
    bool survivesLoads() const;

    // Moves a root object (with its hierarchy) to another scene; ignored for a child.
    void MoveToScene(Scene& scene);

    // Hierarchy helpers for the templates below (and anyone walking objects).
    SceneObject* parentObject() const;
    int childObjectCount() const;
    SceneObject* GetChildObject(int index) const;

private:
    friend class Internal::Lifecycle;
    friend class Scene;
    friend class Transform;

    SceneObject(std::string objectName, Scene* scene);
    ~SceneObject() override;
    void TearDown() override;
    Component* Attach(Component* component, ComponentType& type);
    void ReplaceTransform(Transform* transform, ComponentType& type);

    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    int _layer = 0;
    std::vector<Component*> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
};

} // namespace Engine

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace Engine {

template <class T> T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component class");
    static_assert(!std::is_same_v<T, Transform>, "every object already has a transform");
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "components are made by the engine: they need a default constructor");
    return static_cast<T*>(AddComponent(ComponentType::Of<T>()));
}

template <class T> T* SceneObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return _transform;
    } else {
        for (Component* component : _components) {
            if (T* match = dynamic_cast<T*>(component)) {
                return match;
            }
        }
        return nullptr;
    }
}

template <class T> void SceneObject::GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (Component* component : _components) {
        if (T* match = dynamic_cast<T*>(component)) {
            out.push_back(match);
        }
    }
}

template <class T> T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object != nullptr; object = object->parentObject()) {
        if (includeInactive || object->_activeInHierarchy) {
            if (T* match = object->GetComponent<T>()) {
                return match;
            }
        }
    }
    return nullptr;
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return nullptr;
    }
    if (T* match = GetComponent<T>()) {
        return match;
    }
    const int count = childObjectCount();
    for (int i = 0; i < count; ++i) {
        if (T* match = GetChildObject(i)->GetComponentInChildren<T>(includeInactive)) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    struct Walker {
        static void Walk(const SceneObject* object, std::vector<T*>& found, bool inactive) {
            if (!inactive && !object->_activeInHierarchy) {
                return;
            }
            for (Component* component : object->_components) {
                if (T* match = dynamic_cast<T*>(component)) {
                    found.push_back(match);
                }
            }
            const int count = object->childObjectCount();
            for (int i = 0; i < count; ++i) {
                Walk(object->GetChildObject(i), found, inactive);
            }
        }
    };
    Walker::Walk(this, out, includeInactive);
}

template <class T> void SceneObject::GetComponentsInParent(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (const SceneObject* object = this; object != nullptr; object = object->parentObject()) {
        if (includeInactive || object->_activeInHierarchy) {
            for (Component* component : object->_components) {
                if (T* match = dynamic_cast<T*>(component)) {
                    out.push_back(match);
                }
            }
        }
    }
}

} // namespace Engine
