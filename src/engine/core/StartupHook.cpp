#include "engine/core/StartupHook.h"

namespace Engine {
namespace {

// A plain pointer, zero-initialised before any dynamic initialisation, so hooks may register
// from any translation unit in any order.
StartupHook* firstHook = nullptr;

} // namespace

StartupHook::StartupHook(Function function) : _function(function), _next(firstHook) {
    firstHook = this;
}

void StartupHook::RunAll() {
    for (StartupHook* hook = firstHook; hook != nullptr; hook = hook->_next) {
        if (!hook->_ran) {
            hook->_ran = true;
            hook->_function();
        }
    }
}

} // namespace Engine
