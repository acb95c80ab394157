#pragma once

// Routines that wait across frames, written as C++20 coroutines:
//
//   Engine::Routine Tube::FlashColor(Engine::Color color) {
//       ...;
//       co_await Engine::Delay(0.3f);   // game time
//       co_await Engine::NextFrame();            // exactly one frame
//   }
//   _flash = StartRoutine(FlashColor(white));    // runs at once up to its first wait
//   StopRoutine(_flash);                         // harmless when it has already finished
//
// Waiting routines are resumed once per frame, after the AfterUpdate calls. A wait always lasts at
// least until the next frame; Delay(s) resumes in the first frame whose game time has
// advanced by s since the wait began. A routine stops when its component is destroyed or its
// scene object is deactivated (not when the component is merely disabled), and it cannot start
// on an inactive object. Write routines as member or free functions: a coroutine lambda's
// captures die with the lambda object, before the routine resumes. Coroutine frames come from
// a pool, so once warm starting, waiting and finishing routines allocate nothing.

#include "engine/core/Coroutine.h"
#include <cstddef>
#include <cstdint>

namespace Engine {

class Script;

namespace Internal {
class RoutineScheduler;
}

class Routine {
public:
    struct promise_type {
        Script* owner = nullptr;
        double resumeTime = 0.0;
        long long resumeFrame = 0;
        std::uint64_t id = 0;
        bool running = false;
        bool stopRequested = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        static void* operator new(std::size_t size);
        static void operator delete(void* memory, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is discarded here.
    ~Routine();

private:
    friend class Internal::RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle Release() {
        Handle handle = _handle;
        _handle = nullptr;
        return handle;
    }

    Handle _handle = nullptr;
};

// Names one started routine; stays valid (and does nothing) after the routine has ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

// Resumes after `seconds` of game time (and never before the next frame). Reusable: a component
// may keep one and await it again and again.
struct Delay {
    float seconds = 0.0f;
    explicit Delay(float duration) : seconds(duration) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace Engine
