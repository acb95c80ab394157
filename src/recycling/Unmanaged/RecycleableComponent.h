#pragma once

#include "recycling/Internal/RecycleableComponent.h"

namespace Recycling::Unmanaged {

// A pooled component in a pool the caller creates and owns. New objects can be placed at a
// chosen position in the pool's active chain, and each object names its neighbours there.
//   Piece::Recycler pieces(pieceTemplate, 4);
//   Piece* piece = pieces.ActivateObject(nullptr, nullptr);   // at the head of the chain
// Destroying the pool leaves its objects in their scene, no longer pooled.
template <class T> class RecycleableComponent : public Internal::RecycleableComponent<T> {
public:
    class Recycler : public Internal::RecycleableComponent<T>::Recycler {
    public:
        using Initializer = IRecycleableObjectInitializer<T>;

        explicit Recycler(T* templateComponent, int preloadCount = 0, int maxObjects = 0)
            : Internal::RecycleableComponent<T>::Recycler(templateComponent, preloadCount, maxObjects) {}

        T* ActivateObject(Initializer* initializer = nullptr) override {
            return Internal::RecycleableComponent<T>::Recycler::ActivateObject(initializer);
        }

// This overload hides the recycler's virtual one that takes a node, on purpose: callers name
// objects, and the node form stays reachable inside through ActivateAfterNode.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
        // Directly after `precedingComponent` in the active chain, or at its head for none. A
        // preceding component whose object is being destroyed counts as none; one that is not
        // active in this pool gives none and changes nothing.
        T* ActivateObject(T* precedingComponent, Initializer* initializer) {
            if (precedingComponent != nullptr && BeingDestroyed(*precedingComponent)) {
                precedingComponent = nullptr;
            }
            return this->ActivateAfterNode(
                precedingComponent != nullptr ? this->GetNode(precedingComponent) : nullptr, initializer);
        }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

    private:
        static bool BeingDestroyed(const T& component) {
            if (static_cast<const Engine::Object&>(component).destroyScheduled()) {
                return true;
            }
            for (const Engine::SceneObject* object = component.sceneObject(); object != nullptr;
                 object = object->parentObject()) {
                if (object->destroyScheduled()) {
                    return true;
                }
            }
            return false;
        }
    };

    // The neighbours in the active chain; none at either end, and for an object that is not
    // active.
    T* nextComponent() const { return Neighbour(true); }
    T* previousComponent() const { return Neighbour(false); }

protected:
    RecycleableComponent() = default;

private:
    T* Neighbour(bool next) const {
        const auto* pool = this->recycler();
        return pool != nullptr ? pool->ActiveNeighbour(&this->_node, next) : nullptr;
    }
};

} // namespace Recycling::Unmanaged
