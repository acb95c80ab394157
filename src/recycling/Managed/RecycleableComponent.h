#pragma once

#include "recycling/Internal/RecycleableComponent.h"

#include "engine/content/Resources.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Recycling::Managed {

// A pooled component whose pools the caller never sees: one pool per template, found through a
// registry that lives for the whole process (scene reloads destroy the pooled objects, which
// leaves the pools empty; the next activations clone fresh objects from the same templates).
// Subclasses of one pooled class share its registry.
//   TrackItem* item = TrackItem::Activate(obstacleTemplate);
//   TrackItem::Deactivate(item);
// The template itself is never handed out, only its clones.
template <class T> class RecycleableComponent : public Internal::RecycleableComponent<T> {
public:
    // A clone of `templateComponent` from its pool. Without `allowCreateNew`, a template that
    // has no pool yet gives none.
    static T* Activate(T* templateComponent, IRecycleableObjectInitializer<T>* initializer = nullptr,
                       bool allowCreateNew = true) {
        if (templateComponent == nullptr) {
            return nullptr;
        }
        RecycleableComponent& templateBase = *templateComponent;
        const int id = templateBase._id;
        if (id >= 0 && id < static_cast<int>(_recyclers.size())) {
            return _recyclers[static_cast<std::size_t>(id)]->ActivateObject(initializer);
        }
        if (!allowCreateNew) {
            return nullptr;
        }
        Recycler* recycler = nullptr;
        auto found = _organizedRecyclers.find(templateComponent->GetInstanceID());
        if (found != _organizedRecyclers.end()) {
            recycler = found->second;
            templateBase._id = recycler->id();
        } else {
            recycler = CreateRecycler(templateComponent);
        }
        return recycler->ActivateObject(initializer);
    }

    // Makes a pool for every template under `path` in the content folder whose root has a T (the
    // first one there is the template), in path order; a template that has a pool keeps it. A
    // folder that cannot be loaded makes none (the loader logs why).
    static void LoadFromResources(std::string_view path) {
        std::vector<Engine::SceneObject*> templates;
        if (!Engine::Resources::LoadAllTemplates(path, templates)) {
            return;
        }
        for (Engine::SceneObject* templateObject : templates) {
            T* templateComponent = templateObject->GetComponent<T>();
            if (templateComponent != nullptr &&
                _organizedRecyclers.find(templateComponent->GetInstanceID()) == _organizedRecyclers.end()) {
                CreateRecycler(templateComponent);
            }
        }
    }

protected:
    RecycleableComponent() = default;

private:
    class Recycler : public Internal::RecycleableComponent<T>::Recycler {
    public:
        Recycler(T* templateComponent, int id)
            : Internal::RecycleableComponent<T>::Recycler(templateComponent), _id(id) {}

        // Its index in the registry's list of pools.
        int id() const { return _id; }

    private:
        int _id;
    };

    // A new pool for the template, with no preload and no limit; ids follow creation order.
    static Recycler* CreateRecycler(T* templateComponent) {
        const int id = static_cast<int>(_organizedRecyclers.size());
        auto recycler = std::make_unique<Recycler>(templateComponent, id);
        Recycler* made = recycler.get();
        _organizedRecyclers.emplace(templateComponent->GetInstanceID(), made);
        _recyclers.push_back(std::move(recycler));
        static_cast<RecycleableComponent&>(*templateComponent)._id = id;
        return made;
    }

    // On a template: the index of its pool in _recyclers.
    int _id = -1;

    // Pools by their template's instance id, which no later object reuses (an address could be).
    static inline std::unordered_map<int, Recycler*> _organizedRecyclers;
    // Pools in creation order; they own the pools.
    static inline std::vector<std::unique_ptr<Recycler>> _recyclers;
};

} // namespace Recycling::Managed
