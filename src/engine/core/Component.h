#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine {

class Collider;
class FieldVisitor;
class SceneObject;
class Transform;

// A part of a scene object. The engine calls, in this order: OnCreate (when the object first becomes
// active in the hierarchy of a live scene; at once for a clone of an active template; on scene
// load all creations run before any enable), OnEnable, Start (before the first Update), Update,
// AfterUpdate (after every Update of the frame), OnDisable, OnDestroy. Activating and
// deactivating the object enables and disables its components.
//
// Serialised fields are declared once, by overriding Fields; a derived class calls its base's
// Fields first:
//   void Fields(Engine::FieldVisitor& v) override { Base::Fields(v); v("_speed", _speed); }
// The same list loads content, clones templates and names the field in a content error.
class Component : public Object {
public:
    SceneObject* sceneObject() const { return _sceneObject; }
    Transform* transform() const;
    ComponentType& type() const { return *_type; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // The serialised fields of this component (none by default).
    virtual void Fields(FieldVisitor& visitor);

    // Serialisation hooks. OnBeforeSave runs when the content writer is about to read the
    // fields for a file: the place to derive authoring data (what a bake stores). OnAfterLoad
    // runs once the fields are in place: after a file's fields were all read, and on a clone after
    // every field of the hierarchy was copied; it runs before any creation call, so it may touch
    // only the component's own data.
    virtual void OnBeforeSave() {}
    virtual void OnAfterLoad() {}

    // Enabled and on an object that is active in a live scene, with its enable call made.
    bool isRunning() const { return _enableCalled; }

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Never call the base versions of Update and AfterUpdate from an override: reaching them
    // tells the engine that the class has no per-frame step.
    virtual void Update();
    virtual void AfterUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnOverlapBegin(Collider& other) { (void)other; }
    virtual void OnOverlapStay(Collider& other) { (void)other; }
    virtual void OnOverlapEnd(Collider& other) { (void)other; }
    // The object's layer changed (a collider is filed again under its new layer).
    virtual void OnLayerChanged() {}

    void TearDown() override;

    // Behaviours can be switched off; other components are always enabled.
    bool _enabled = true;

private:
    friend class SceneObject;
    friend class Internal::Lifecycle;
    friend class Internal::UpdateList;
    friend class Internal::RoutineScheduler;

    SceneObject* _sceneObject = nullptr;
    ComponentType* _type = nullptr;
    bool _createCalled = false;
    bool _enableCalled = false;
    bool _started = false;
    // Its place in the start queue, or -1.
    int _startIndex = -1;
    int _updateSlot = -1;
    int _lateUpdateSlot = -1;
    int _routineCount = 0;
};

} // namespace Engine

#include "engine/core/SceneObject.h"

namespace Engine {

template <class T> T* Component::GetComponent() const {
    return _sceneObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _sceneObject->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _sceneObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> void Component::GetComponents(std::vector<T*>& out) const {
    _sceneObject->GetComponents<T>(out);
}
template <class T> void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    _sceneObject->GetComponentsInChildren<T>(out, includeInactive);
}

} // namespace Engine
