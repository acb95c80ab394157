#include "engine/core/StartupHook.h"

namespace Engine {
namespace {

// A plain pointer, zero-initialised before any dynamic initialisation, so hooks may register
// from any translation unit in any order.
StartupHook* firstHook = nullptr;
int startedHooks = 0;

} // namespace

StartupHook::StartupHook(Function function, Function shutDown)
    : _function(function), _shutDown(shutDown), _next(firstHook) {
    firstHook = this;
}

void StartupHook::RunAll() {
    for (StartupHook* hook = firstHook; hook != nullptr; hook = hook->_next) {
        if (!hook->_ran) {
            hook->_ran = true;
            hook->_startOrder = ++startedHooks;
            hook->_function();
        }
    }
}

void StartupHook::ShutDownAll() {
    for (;;) {
        StartupHook* latest = nullptr;
        for (StartupHook* hook = firstHook; hook != nullptr; hook = hook->_next) {
            if (hook->_ran && hook->_shutDown != nullptr && (latest == nullptr || hook->_startOrder > latest->_startOrder)) {
                latest = hook;
            }
        }
        if (latest == nullptr) {
            return;
        }
        latest->_ran = false;
        latest->_shutDown();
    }
}

} // namespace Engine
