#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Engine {

// A fixed ring of commands from one producing thread to one consuming thread, without locks:
// pushing never blocks and never allocates, so the main thread can hand sounds to the audio
// thread at any moment. A push onto a full queue is refused and counted; the consumer drains
// what is there whenever it runs.
template <class T, std::size_t Capacity> class CommandQueue {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");
    static_assert(std::is_trivially_copyable_v<T>, "commands are plain values");

public:
    static constexpr std::size_t capacity = Capacity;

    // Producer only. False (and one more dropped) when the queue is full.
    bool TryPush(const T& command) {
        const std::size_t tail = _tail.load(std::memory_order_relaxed);
        if (tail - _head.load(std::memory_order_acquire) >= Capacity) {
            _dropped.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        _slots[tail & (Capacity - 1)] = command;
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer only. False when the queue is empty.
    bool TryPop(T& command) {
        const std::size_t head = _head.load(std::memory_order_relaxed);
        if (head == _tail.load(std::memory_order_acquire)) {
            return false;
        }
        command = _slots[head & (Capacity - 1)];
        _head.store(head + 1, std::memory_order_release);
        return true;
    }

    // Commands refused because the queue was full (any thread).
    std::uint64_t dropped() const { return _dropped.load(std::memory_order_relaxed); }

private:
    std::array<T, Capacity> _slots{};
    // Apart, so that the two threads do not fight over one cache line.
    alignas(64) std::atomic<std::size_t> _head{0};
    alignas(64) std::atomic<std::size_t> _tail{0};
    alignas(64) std::atomic<std::uint64_t> _dropped{0};
};

} // namespace Engine
