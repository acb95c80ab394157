#pragma once

#include "recycling/IRecycleableObjectInitializer.h"
#include "recycling/LinkedList.h"

namespace Recycling::Internal {

// A pool of reusable objects of type T. Active objects form an ordered chain; freed ones wait in
// a free list, oldest first, and are handed out again before anything new is made. Every object
// brings its own list node (made with the object, never re-created), so handing out and taking
// back only relink a node: constant time, no allocation.
//
// The subclass decides how objects are made and what activation means (the four abstract
// hooks). Constructors cannot reach the subclass's hooks, so the subclass that implements them
// runs InitializeValues(preloadCount, maxObjects) from its own constructors.
template <class T> class Recycler {
public:
    using Node = LinkedListNode<T>;
    using Initializer = IRecycleableObjectInitializer<T>;

    virtual ~Recycler() = default;
    Recycler(const Recycler&) = delete;
    Recycler& operator=(const Recycler&) = delete;

    int activeObjects() const { return _activeObjects.count(); }
    int inactiveObjects() const { return _inactiveObjects.count(); }
    T* firstActiveObject() const { return ValueOf(_activeObjects.first()); }
    T* lastActiveObject() const { return ValueOf(_activeObjects.last()); }
    T* firstInactiveObject() const { return ValueOf(_inactiveObjects.first()); }
    T* lastInactiveObject() const { return ValueOf(_inactiveObjects.last()); }

    // True when the node is in this pool's active chain.
    bool IsActiveNode(const Node* node) const { return _activeObjects.Contains(node); }
    // The object after (or before) an active node in the chain; none at either end and for a
    // node that is not in this pool's active chain.
    T* ActiveNeighbour(const Node* node, bool next) const {
        if (!IsActiveNode(node)) {
            return nullptr;
        }
        return ValueOf(next ? node->next() : node->previous());
    }

    // Hands out an object at the end of the active chain; none when no object could be made.
    virtual T* ActivateObject(Initializer* initializer = nullptr) {
        return ActivateAfterNode(_activeObjects.last(), initializer);
    }

    // Returns an active object of this pool to the end of the free list. Does nothing for none,
    // for an object that is already free, or for an object of another pool.
    virtual void DeactivateObject(T* objectToFree) {
        if (objectToFree == nullptr) {
            return;
        }
        Node* node = GetNode(objectToFree);
        if (!_activeObjects.Contains(node)) {
            return;
        }
        _inactiveObjects.AddLast(node);
        OnDeactivateObject(objectToFree);
    }

    // Frees the whole active chain, head first, so the free list receives it in chain order.
    virtual void DeactivateAll() {
        // Bounded by the chain's length at the start, so a hook that activates objects cannot
        // keep the walk going.
        for (int remaining = _activeObjects.count(); remaining > 0; --remaining) {
            Node* node = _activeObjects.first();
            if (node == nullptr) {
                break;
            }
            _inactiveObjects.AddLast(node);
            if (T* object = node->value()) {
                OnDeactivateObject(object);
            }
        }
    }

protected:
    Recycler() = default;

    // Hands out an object directly after `precedingNode` in the active chain, or at its head
    // when there is none. A preceding node that is not in the active chain makes it return none
    // and change nothing.
    virtual T* ActivateObject(Node* precedingNode, Initializer* initializer) {
        if (precedingNode != nullptr && !_activeObjects.Contains(precedingNode)) {
            return nullptr;
        }
        Node* node = GetNextAvailableObjectNode();
        if (node == nullptr) {
            return nullptr;
        }
        // A full pool makes room by recycling the head of the chain; when that was the preceding
        // node itself (a limit of one, or an explicit placement after the head), the object
        // takes the head's place.
        if (precedingNode != nullptr && !_activeObjects.Contains(precedingNode)) {
            precedingNode = nullptr;
        }
        if (precedingNode != nullptr) {
            _activeObjects.AddAfter(precedingNode, node);
        } else {
            _activeObjects.AddFirst(node);
        }
        T* object = node->value();
        if (object != nullptr) {
            if (initializer != nullptr) {
                initializer->InitializeRecycleableObject(object);
            }
            OnActivateObject(object);
        }
        return object;
    }

    // Empties both lists (their objects are forgotten), sets the limit (0 or less: none) and
    // makes `preloadCount` objects into the free list.
    virtual void InitializeValues(int preloadCount, int maxObjects) {
        _activeObjects.Clear();
        _inactiveObjects.Clear();
        _maxObjects = maxObjects;
        for (int i = 0; i < preloadCount; ++i) {
            if (Node* node = CreateNew()) {
                _inactiveObjects.AddLast(node);
            }
        }
    }

    // The node for the next activation, out of both lists: the oldest free one, else a new one
    // while the limit allows, else the head of the chain, deactivated to make room.
    virtual Node* GetNextAvailableObjectNode() {
        if (!_inactiveObjects.empty()) {
            return _inactiveObjects.RemoveFirst();
        }
        if (_maxObjects <= 0 || _activeObjects.count() != _maxObjects) {
            return CreateNew();
        }
        DeactivateObject(ValueOf(_activeObjects.first()));
        return _inactiveObjects.RemoveFirst();
    }

    virtual Node* CreateNew() { return GetNewRecycleable(); }

    virtual void OnActivateObject(T* activatedObject) = 0;
    virtual void OnDeactivateObject(T* deactivatedObject) = 0;
    virtual Node* GetNode(T* recycleable) = 0;
    // Makes an object with its node bound to it (see Bind); null when none can be made.
    virtual Node* GetNewRecycleable() = 0;

    // Lets the overload that takes a node be reached from subclasses that add overloads of
    // their own (which hide it), keeping the call virtual.
    T* ActivateAfterNode(Node* precedingNode, Initializer* initializer) {
        return ActivateObject(precedingNode, initializer);
    }

    // Ties a new object's node to the object.
    static void Bind(Node& node, T* object) { node._value = object; }

    static T* ValueOf(const Node* node) { return node != nullptr ? node->value() : nullptr; }

    LinkedList<T> _activeObjects;
    LinkedList<T> _inactiveObjects;
    int _maxObjects = 0;
};

} // namespace Recycling::Internal
