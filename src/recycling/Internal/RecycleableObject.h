#pragma once

#include "recycling/Internal/Recycler.h"

namespace Recycling::Internal {

// The base of pooled plain objects; T is the pooled class itself:
//   class Section : public Recycling::Unmanaged::RecycleableObject<Section> { ... };
// The pool makes every object by default construction and owns it: objects in its lists are
// deleted with the pool. A subclass that overrides OnActivate or OnDeactivate calls the base
// version first.
template <class T> class RecycleableObject {
public:
    class Recycler;

    virtual ~RecycleableObject() = default;
    RecycleableObject(const RecycleableObject&) = delete;
    RecycleableObject& operator=(const RecycleableObject&) = delete;

    // Gives the object back to the pool that made it; harmless for none or a free object.
    static void Deactivate(T* object) {
        if (object == nullptr) {
            return;
        }
        RecycleableObject& self = *object;
        if (self._recycler != nullptr) {
            self._recycler->DeactivateObject(object);
        }
    }

protected:
    RecycleableObject() = default;

    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    Recycler* recycler() const { return _recycler; }

    // This object's link in its pool's lists (read only: the node's links belong to the pool).
    LinkedListNode<T> _node;

private:
    Recycler* _recycler = nullptr;
};

template <class T> class RecycleableObject<T>::Recycler : public Internal::Recycler<T> {
public:
    using Node = typename Internal::Recycler<T>::Node;

    ~Recycler() override {
        Release(this->_activeObjects);
        Release(this->_inactiveObjects);
    }

protected:
    explicit Recycler(int preloadCount = 0, int maxObjects = 0) {
        this->InitializeValues(preloadCount, maxObjects);
    }

    // Objects made before are the pool's own: they go with the lists they were in.
    void InitializeValues(int preloadCount, int maxObjects) override {
        Release(this->_activeObjects);
        Release(this->_inactiveObjects);
        Internal::Recycler<T>::InitializeValues(preloadCount, maxObjects);
    }

    void OnActivateObject(T* activatedObject) override { Base(activatedObject).OnActivate(); }
    void OnDeactivateObject(T* deactivatedObject) override { Base(deactivatedObject).OnDeactivate(); }
    Node* GetNode(T* recycleable) override { return &Base(recycleable)._node; }

    Node* GetNewRecycleable() override {
        T* object = new T();
        RecycleableObject& base = Base(object);
        base._recycler = this;
        this->Bind(base._node, object);
        return &base._node;
    }

private:
    static RecycleableObject& Base(T* object) { return *object; }

    static void Release(LinkedList<T>& list) {
        while (Node* node = list.RemoveFirst()) {
            T* object = node->value();
            Base(object)._recycler = nullptr;
            delete object;
        }
    }
};

} // namespace Recycling::Internal
