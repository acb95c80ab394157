/*
 * Keeps one process-wide state: the active scene, the scene that survives loads, the registered
 * builders and a single pending request. A load builds the new scene off to the side and, only
 * when that succeeds, empties the old one, swaps the new one in and starts its components, so a
 * failed build leaves the current scene untouched. Requests made during a frame are stored, and
 * ProcessPendingLoad carries them out.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/WorldOrigin.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>
#include <memory>

namespace Engine {
namespace {

struct SceneState {
    std::map<std::string, SceneManager::Source> sources;
    SceneManager::Loader loader;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    // Not owned: points at the scene LoadSceneNow holds while its source or loader runs, and is
    // null otherwise.
    Scene* loading = nullptr;
    std::string pendingLoad;
    bool loadRequested = false;
};

SceneState& State() {
    static SceneState state;
    return state;
}

} // namespace

void SceneManager::RegisterSceneSource(const std::string& name, Source source) {
    State().sources[name] = std::move(source);
}

void SceneManager::UnregisterSceneSource(const std::string& name) {
    State().sources.erase(name);
}

void SceneManager::SetSceneLoader(Loader loader) {
    State().loader = std::move(loader);
}

Scene& SceneManager::activeScene() {
    SceneState& state = State();
    if (!state.active) {
        state.active = std::make_unique<Scene>("");
    }
    return *state.active;
}

const std::string& SceneManager::activeSceneName() {
    return activeScene().name();
}

Scene& SceneManager::persistentScene() {
    SceneState& state = State();
    if (!state.persistent) {
        state.persistent = std::make_unique<Scene>("Kept across loads");
    }
    return *state.persistent;
}

Scene& SceneManager::creationScene() {
    SceneState& state = State();
    return state.loading != nullptr ? *state.loading : activeScene();
}

// There is one slot, so the last request wins: asking for A and then B in the same frame loads
// only B.
void SceneManager::LoadScene(const std::string& name) {
    SceneState& state = State();
    state.pendingLoad = name;
    state.loadRequested = true;
}

bool SceneManager::loadPending() {
    return State().loadRequested;
}

// True means built and swapped in or, during a frame, merely queued; a queued load can still fail
// later.
bool SceneManager::LoadSceneNow(const std::string& name) {
    SceneState& state = State();
    if (Application::stepping()) {
        // Tearing the scene down now would free objects that are being iterated.
        Log::Warning("Scene " + MessageText::Quote(name) +
                     " is loaded at the end of the frame: a load during a frame waits for it");
        LoadScene(name);
        return true;
    }
    // Outside a frame, a source that itself calls LoadSceneNow ends up here; a nested load would
    // overwrite the loading pointer.
    if (state.loading != nullptr) {
        Log::Error("Scene " + MessageText::Quote(name) + " not loaded: scene " +
                   MessageText::Quote(state.loading->name()) + " is loading");
        return false;
    }
    auto scene = std::make_unique<Scene>(name);
    scene->_loading = true;
    state.loading = scene.get();
    std::string error;
    bool built = false;
    auto source = state.sources.find(name);
    if (source != state.sources.end()) {
        built = source->second(*scene, error);
    } else if (state.loader) {
        built = state.loader(name, *scene, error);
    } else {
        error = "no source or loader for the scene";
    }
    // Cleared before the result is checked: on failure the scene is freed on return, and
    // creationScene must not hand it out.
    state.loading = nullptr;
    if (!built) {
        Log::Error("Scene " + MessageText::Quote(name) +
                   " not loaded: " + (error.empty() ? std::string("build failed") : error));
        // Nothing in it was ever created; free it without calls.
        return false;
    }

    if (state.active) {
        // Emptied while it is still the active scene, so teardown code that asks for the active
        // scene gets this one, not its successor.
        state.active->DestroyAllObjects();
    }
    state.active = std::move(scene);
    state.active->_loading = false;
    // The new scene was laid out in its own start frame.
    WorldOrigin::Reset();
    onSceneBuilt.Raise();
    Internal::Lifecycle::SceneLoaded(*state.active);
    std::vector<SceneObject*> keep = std::move(state.active->_keepAfterLoad);
    state.active->_keepAfterLoad.clear();
    for (SceneObject* root : keep) {
        // Only roots still in the scene: a creation call may have destroyed or moved one.
        const Scene::RootList& roots = state.active->rootObjects();
        // Compares pointers only, since a root destroyed in the meantime must not be dereferenced.
        if (std::find(roots.begin(), roots.end(), root) != roots.end()) {
            Object::KeepAcrossLoads(root);
        }
    }
    return true;
}

void SceneManager::ProcessPendingLoad() {
    SceneState& state = State();
    if (!state.loadRequested) {
        return;
    }
    // The request is cleared before loading, so a LoadScene call made while the new scene starts
    // stays pending for the next pass.
    state.loadRequested = false;
    const std::string name = std::move(state.pendingLoad);
    state.pendingLoad.clear();
    LoadSceneNow(name);
}

// Registered sources and the loader stay, so scenes can be loaded again afterwards.
void SceneManager::Shutdown() {
    SceneState& state = State();
    state.loadRequested = false;
    state.pendingLoad.clear();
    if (state.active) {
        state.active->DestroyAllObjects();
        state.active.reset();
    }
    if (state.persistent) {
        state.persistent->DestroyAllObjects();
        state.persistent.reset();
    }
}

} // namespace Engine
