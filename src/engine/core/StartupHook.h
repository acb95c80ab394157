#pragma once

#include "engine/core/ComponentType.h"

namespace Engine {

// A function the application calls once per process, before the first scene loads. Hooks run
// in no guaranteed order. Register one with a static object, in a .cpp file:
//   ENGINE_STARTUP_HOOK(&OpenSaveFile);
// or, for a private static function, as a static member of its class:
//   static inline Engine::StartupHook _initializeHook{&SaveData::Initialize};
// A hook may name a shut-down function too, which a clean exit runs (ShutDownAll); such a hook
// starts again at the next RunAll, which is how a test launches the game twice in one process.
class StartupHook {
public:
    using Function = void (*)();
    explicit StartupHook(Function function, Function shutDown = nullptr);
    StartupHook(const StartupHook&) = delete;
    StartupHook& operator=(const StartupHook&) = delete;

    // Runs every registered hook that has not run yet in this process.
    static void RunAll();
    // Runs the shut-down function of every hook that ran and has one, the last started first,
    // and lets those hooks run again.
    static void ShutDownAll();

private:
    Function _function;
    Function _shutDown;
    int _startOrder = 0;
    bool _ran = false;
    StartupHook* _next = nullptr;
};

} // namespace Engine

#define ENGINE_STARTUP_HOOK(function)                                                                        \
    static ::Engine::StartupHook ENGINE_CONCAT(engineStartupHook_, __LINE__) {                               \
        function                                                                                             \
    }
