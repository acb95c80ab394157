#pragma once

#include <cstddef>

namespace Testing {

// Reports how many times the global operator new (every form, any thread) was called since the
// counter was made or last reset. Used to prove that per-frame paths allocate nothing once warm.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since this counter was made (or last reset).
    std::size_t count() const;
    void Reset();

private:
    std::size_t _start;
};

} // namespace Testing
