#pragma once

#include "recycling/Internal/RecycleableObject.h"

namespace Recycling::Unmanaged {

// A pooled plain object in a pool the caller creates and owns. New objects can be placed at a
// chosen position in the pool's active chain, and each object names its neighbours there.
//   Section::Recycler sections(3);
//   Section* next = sections.ActivateObject(sections.lastActiveObject(), nullptr);
template <class T> class RecycleableObject : public Internal::RecycleableObject<T> {
public:
    class Recycler : public Internal::RecycleableObject<T>::Recycler {
    public:
        using Initializer = IRecycleableObjectInitializer<T>;

        explicit Recycler(int preloadCount = 0, int maxObjects = 0)
            : Internal::RecycleableObject<T>::Recycler(preloadCount, maxObjects) {}

        T* ActivateObject(Initializer* initializer = nullptr) override {
            return Internal::RecycleableObject<T>::Recycler::ActivateObject(initializer);
        }

// This overload hides the recycler's virtual one that takes a node, on purpose: callers name
// objects, and the node form stays reachable inside through ActivateAfterNode.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
        // Directly after `precedingObject` in the active chain, or at its head for none. None
        // (and no change) when the preceding object is not active in this pool.
        T* ActivateObject(T* precedingObject, Initializer* initializer) {
            return this->ActivateAfterNode(
                precedingObject != nullptr ? this->GetNode(precedingObject) : nullptr, initializer);
        }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    };

    // The neighbours in the active chain; none at either end, and for an object that is not
    // active.
    T* nextObject() const { return Neighbour(true); }
    T* previousObject() const { return Neighbour(false); }

protected:
    RecycleableObject() = default;

private:
    T* Neighbour(bool next) const {
        const auto* pool = this->recycler();
        return pool != nullptr ? pool->ActiveNeighbour(&this->_node, next) : nullptr;
    }
};

} // namespace Recycling::Unmanaged
