/*
 * Turns a script's overlap callbacks into a list of strings that a test can compare whole. The
 * overrides all go through Record, while Take hands the list over and leaves it empty, so a
 * comparison covers only the calls since the previous Take.
 */
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Script.h"
#include "engine/physics/Collider.h"

#include <functional>
#include <string>
#include <vector>

namespace Testing {

// Records the trigger calls its object receives as "<call>:<other object>", and can run a
// test's code in them.
class TriggerLog : public Engine::Script {
public:
    std::vector<std::string> calls;
    std::function<void(TriggerLog&, Engine::Collider&)> onEnter;
    std::function<void(TriggerLog&, Engine::Collider&)> onStay;

    std::vector<std::string> Take() {
        std::vector<std::string> taken = std::move(calls);
        calls.clear();
        return taken;
    }

protected:
    void OnOverlapBegin(Engine::Collider& other) override { Record("Enter", other, onEnter); }
    void OnOverlapStay(Engine::Collider& other) override { Record("Stay", other, onStay); }
    void OnOverlapEnd(Engine::Collider& other) override { Record("Exit", other, {}); }

private:
    void Record(const char* call, Engine::Collider& other,
                const std::function<void(TriggerLog&, Engine::Collider&)>& hook) {
        // The entry is written before the hook runs, so it is already in the list if the hook
        // deactivates or destroys an object.
        calls.push_back(std::string(call) + ":" + other.sceneObject()->name);
        if (hook) {
            hook(*this, other);
        }
    }
};

} // namespace Testing
