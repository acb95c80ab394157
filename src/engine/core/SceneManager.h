#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace Engine {

class Scene;

// The active scene and scene loading. A scene is built by a source: one registered for its name
// (tests and tools build scenes in code this way), or else the general loader (the content
// loader, which reads the scene file of that name). A source fills the scene it is given and
// returns false with an error line on failure; the current scene then stays as it was.
//
// Loading destroys every object of the active scene except those that survive loads (see
// Object::KeepAcrossLoads), builds the new scene, then creates and enables its components.
class SceneManager {
public:
    using Source = std::function<bool(Scene& scene, std::string& error)>;
    using Loader = std::function<bool(const std::string& name, Scene& scene, std::string& error)>;

    static void RegisterSceneSource(const std::string& name, Source source);
    static void UnregisterSceneSource(const std::string& name);
    static void SetSceneLoader(Loader loader);

    static Scene& activeScene();
    static const std::string& activeSceneName();
    // The scene for objects that survive loads.
    static Scene& persistentScene();
    // Where new objects go: the scene being loaded, or else the active scene.
    static Scene& creationScene();

    // Loads the scene at the end of the current frame (or of the next frame, between frames).
    static void LoadScene(const std::string& name);
    // Loads at once; false (with an error logged) when the scene could not be built. Called
    // during a frame it waits for the end of the frame, like LoadScene.
    static bool LoadSceneNow(const std::string& name);
    static bool loadPending();

    // Carries out a requested load; the application calls it at the end of every frame.
    static void ProcessPendingLoad();
    // Destroys every scene object (persistent ones too) and forgets the pending load.
    static void Shutdown();

    // Raised during a load once the new scene is built and the previous one is gone, before any
    // of the new scene's components is created: the last moment before the scene starts to run.
    static inline Event<> onSceneBuilt;
};

} // namespace Engine
