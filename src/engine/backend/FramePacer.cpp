#include "engine/backend/FramePacer.h"

#include <thread>

namespace Engine::Backend {

double FramePacer::Wait() {
    if (_target > 0) {
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _target));
        const auto due = _last + frame;
        // Sleep the bulk, then yield the last stretch: sleeps overshoot by up to a millisecond.
        const auto early = due - std::chrono::milliseconds(1);
        if (Clock::now() < early) {
            std::this_thread::sleep_until(early);
        }
        while (Clock::now() < due) {
            std::this_thread::yield();
        }
    }
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - _last).count();
    _last = now;
    return elapsed;
}

} // namespace Engine::Backend
