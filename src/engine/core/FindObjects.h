#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <vector>

namespace Engine {

// Components of a type anywhere in the running scenes (the active scene, then the objects that
// survive loads), in hierarchy order. Meant for creation time: it walks every object.
template <class T> void FindAllInScene(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    std::vector<T*> found;
    for (Scene* scene : {&SceneManager::activeScene(), &SceneManager::persistentScene()}) {
        for (SceneObject* root : scene->rootObjects()) {
            root->GetComponentsInChildren(found, includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    }
}

template <class T> T* FindInScene(bool includeInactive = false) {
    for (Scene* scene : {&SceneManager::activeScene(), &SceneManager::persistentScene()}) {
        for (SceneObject* root : scene->rootObjects()) {
            if (T* match = root->GetComponentInChildren<T>(includeInactive)) {
                return match;
            }
        }
    }
    return nullptr;
}

} // namespace Engine
