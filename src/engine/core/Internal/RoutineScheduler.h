#pragma once

// Engine-internal: the running routines and the pool their coroutine frames come from.

#include "engine/core/Routine.h"

#include <cstddef>
#include <vector>

namespace Engine {
class Component;
}

namespace Engine::Internal {

class RoutineScheduler {
public:
    static RoutineHandle Start(Script* owner, Component* ownerComponent, Routine routine);
    static void Stop(RoutineHandle routine);
    static bool Running(RoutineHandle routine);
    static void StopAllOf(Component* owner);
    // Resumes every routine whose wait is over (the routines phase of a frame).
    static void ResumeDue();
    static void StopAll();
    static int count();

    static void* AllocateFrame(std::size_t size);
    static void FreeFrame(void* memory, std::size_t size);

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
    };
    static void Finish(std::size_t index);
    static void Compact();
    static int Find(std::uint64_t id);

    static std::vector<Entry> _entries;
    static std::uint64_t _lastId;
    static int _resuming;
    static bool _holes;
};

} // namespace Engine::Internal
