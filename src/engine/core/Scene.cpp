#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <iterator>

namespace Engine {

Scene::Scene(std::string name, Kind kind) : _name(std::move(name)), _kind(kind) {}

// Components that were never created get no calls; created ones get their disable and destroy.
Scene::~Scene() {
    DestroyAllObjects();
}

SceneObject* Scene::CreateSceneObject(std::string name) {
    auto* object = new SceneObject(std::move(name), this);
    AddRoot(object);
    return object;
}

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (SceneObject* root : _roots) {
        if (root->name == name) {
            return root;
        }
    }
    return nullptr;
}

void Scene::DestroyAllObjects() {
    while (!_roots.empty()) {
        Object::DestroyImmediate(_roots.front());
    }
}

void Scene::KeepAfterLoad(SceneObject* root) {
    _keepAfterLoad.push_back(root);
}

void Scene::AddRoot(SceneObject* object) {
    _roots.push_back(object);
}

// The roots that leave most are the first (a scene being cleared) and the newest (an object made
// as a root and given a parent at once, as loading does): both are found in constant time.
void Scene::RemoveRoot(SceneObject* object) {
    if (!_roots.empty() && _roots.front() == object) {
        _roots.pop_front();
        return;
    }
    auto at = std::find(_roots.rbegin(), _roots.rend(), object);
    if (at != _roots.rend()) {
        _roots.erase(std::next(at).base());
    }
}

} // namespace Engine
