/*
 * Replaces the global new and delete operators of the program it is linked into, so that calls to
 * new raise one shared total before the memory comes from the C library. An AllocationCounter only
 * remembers the total at its start and reports the difference, so several can be alive without
 * disturbing each other. Direct calls to malloc and releases of memory are not counted.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialized, so it is ready even for allocations made by static constructors before
// main.
std::atomic<std::size_t> allocationCount{0};

void* CountedAllocate(std::size_t size, std::size_t alignment) {
    // Relaxed order is enough, since only the number matters and no other data is published
    // through it. An attempt that fails below has been counted too.
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    // For a size of zero malloc may return null, which would be mistaken for failure below, while
    // new must return a real pointer.
    if (size == 0) {
        size = 1;
    }
    void* memory = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        // aligned_alloc needs the size to be a multiple of the alignment.
        std::size_t rounded = (size + alignment - 1) / alignment * alignment;
        // For example, 100 bytes aligned to 64 give 163 / 64 = 2, so 128 bytes are requested.
        memory = std::aligned_alloc(alignment, rounded);
    } else {
        memory = std::malloc(size);
    }
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

} // namespace

void* operator new(std::size_t size) {
    return CountedAllocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
    return CountedAllocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return CountedAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return CountedAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The function is noexcept, so an escaping bad_alloc would end the program; it becomes a null
    // result.
    try {
        return CountedAllocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAllocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
// Memory from malloc and from aligned_alloc is released by the same free, so the delete forms
// below can ignore size and alignment.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace Testing {

AllocationCounter::AllocationCounter() : _start(allocationCount.load()) {}
AllocationCounter::~AllocationCounter() = default;
std::size_t AllocationCounter::count() const {
    return allocationCount.load() - _start;
}
void AllocationCounter::Reset() {
    _start = allocationCount.load();
}

} // namespace Testing
