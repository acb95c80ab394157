#pragma once

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <functional>
#include <string>
#include <vector>

namespace Testing {

// Every lifecycle call of every Recorder, as "<object>.<call>".
inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

inline std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls = std::move(CallLog());
    CallLog().clear();
    return calls;
}

// A behaviour that records its calls and can run a test's code in any of them.
class Recorder : public Engine::Script {
public:
    std::function<void(Recorder&)> onCreate;
    std::function<void(Recorder&)> onEnable;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onUpdate;

protected:
    void OnCreate() override { Record("OnCreate", onCreate); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void AfterUpdate() override { Record("AfterUpdate", {}); }
    void OnDisable() override { Record("OnDisable", {}); }
    void OnDestroy() override { Record("OnDestroy", {}); }

private:
    void Record(const char* call, const std::function<void(Recorder&)>& hook) {
        CallLog().push_back(sceneObject()->name + "." + call);
        if (hook) {
            hook(*this);
        }
    }
};

// Registers a scene built by `build` under `name` for the lifetime of the fixture.
struct CodeScene {
    std::string name;
    CodeScene(std::string sceneName, std::function<void(Engine::Scene&)> build) : name(std::move(sceneName)) {
        Engine::SceneManager::RegisterSceneSource(name, [build](Engine::Scene& scene, std::string&) {
            build(scene);
            return true;
        });
    }
    ~CodeScene() { Engine::SceneManager::UnregisterSceneSource(name); }
};

} // namespace Testing
