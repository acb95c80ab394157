#pragma once

#include <cstddef>

namespace Testing {

// Counts calls of the global operator new (every form) made on any thread while at least one
// AllocationCounter is alive. Used to prove that per-frame paths allocate nothing once warm.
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
