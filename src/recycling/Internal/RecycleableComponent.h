#pragma once

#include "recycling/Internal/Recycler.h"

#include "engine/content/Clone.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/core/WeakRef.h"

namespace Recycling::Internal {

// The base of pooled components; T is the pooled class itself:
//   class WaterTrack : public Recycling::Managed::RecycleableComponent<WaterTrack> { ... };
// A pool makes its objects by cloning a template component (normally one on an object of a
// template scene, which never runs) into the scene where objects are being created. The scene
// owns the clones; the pool only links them. A free object's scene object is inactive, an
// active one's is active.
//
// A subclass that overrides OnCreate, OnDestroy, OnActivate or OnDeactivate calls the base version
// first.
template <class T> class RecycleableComponent : public Engine::Script {
public:
    class Recycler;

    ~RecycleableComponent() override { _node.Unlink(); }

    // Gives the object back to the pool that made it; harmless for none or a free object.
    static void Deactivate(T* object) {
        if (object == nullptr) {
            return;
        }
        RecycleableComponent& self = *object;
        if (self._recycler != nullptr) {
            self._recycler->DeactivateObject(object);
        }
    }

protected:
    RecycleableComponent() = default;

    // A new clone starts free, with its object inactive. An object that is already in the
    // active chain when it is first created (the clone of an inactive template is created by
    // its first activation) stays active.
    void OnCreate() override {
        if (_recycler == nullptr || !_recycler->IsActiveNode(&_node)) {
            sceneObject()->SetActive(false);
        }
    }

    // A destroyed object leaves whichever list holds it; its pool no longer counts it.
    void OnDestroy() override { _node.Unlink(); }

    virtual void OnActivate() { sceneObject()->SetActive(true); }
    virtual void OnDeactivate() { sceneObject()->SetActive(false); }

    Recycler* recycler() const { return _recycler; }

    // This object's link in its pool's lists (read only: the node's links belong to the pool).
    LinkedListNode<T> _node;

private:
    Recycler* _recycler = nullptr;
};

template <class T> class RecycleableComponent<T>::Recycler : public Internal::Recycler<T> {
public:
    using Node = typename Internal::Recycler<T>::Node;

    // The objects stay in their scene; they only stop belonging to a pool.
    ~Recycler() override {
        Forget(this->_activeObjects);
        Forget(this->_inactiveObjects);
    }

    // The component that new objects are cloned from; none once it has been destroyed.
    T* templateComponent() const { return _template.get(); }

protected:
    // The template is in place before the preloaded objects are cloned.
    explicit Recycler(T* templateComponent, int preloadCount = 0, int maxObjects = 0)
        : _template(templateComponent) {
        this->InitializeValues(preloadCount, maxObjects);
    }

    void SetTemplateComponent(T* templateComponent) { _template = templateComponent; }

    void OnActivateObject(T* activatedObject) override { Base(activatedObject).OnActivate(); }
    void OnDeactivateObject(T* deactivatedObject) override { Base(deactivatedObject).OnDeactivate(); }
    Node* GetNode(T* recycleable) override { return &Base(recycleable)._node; }

    // The clone is created at once (its OnCreate makes its object inactive) before it is bound.
    Node* GetNewRecycleable() override {
        T* clone = Engine::Clone(_template.get());
        if (clone == nullptr) {
            return nullptr;
        }
        RecycleableComponent& base = Base(clone);
        base._recycler = this;
        this->Bind(base._node, clone);
        return &base._node;
    }

private:
    static RecycleableComponent& Base(T* object) { return *object; }

    static void Forget(LinkedList<T>& list) {
        while (Node* node = list.RemoveFirst()) {
            Base(node->value())._recycler = nullptr;
        }
    }

    Engine::WeakRef<T> _template;
};

} // namespace Recycling::Internal
