#pragma once

#include <algorithm>
#include <type_traits>
#include <cstddef>
#include <vector>

namespace Utilities {

// A first-in first-out queue of pointers kept in a ring, so that a run can queue at the back and
// take from the front for as long as it lasts without allocating: storage grows (doubling) only
// when more entries wait at once than it has ever held, so reserve the largest backlog up front.
// Slots that are not in use hold none, so the queue never keeps a stale link alive.
template <class T> class RingQueue {
    static_assert(std::is_pointer_v<T>, "a ring queue holds pointers");

public:
    explicit RingQueue(std::size_t capacity = 0) { Reserve(capacity); }

    std::size_t count() const { return _count; }
    bool empty() const { return _count == 0; }
    std::size_t capacity() const { return _slots.size(); }

    // Room for at least `capacity` waiting entries.
    void Reserve(std::size_t capacity) {
        if (capacity <= _slots.size()) {
            return;
        }
        // Unroll the ring into the new storage, front first.
        std::vector<T> slots(capacity, nullptr);
        for (std::size_t i = 0; i < _count; ++i) {
            slots[i] = _slots[(_head + i) % _slots.size()];
        }
        _slots.swap(slots);
        _head = 0;
    }

    void Enqueue(T entry) {
        if (_count == _slots.size()) {
            Reserve(std::max<std::size_t>(16, _slots.size() * 2));
        }
        _slots[(_head + _count) % _slots.size()] = entry;
        ++_count;
    }

    // Takes the front entry; none when the queue is empty.
    T Dequeue() {
        if (_count == 0) {
            return nullptr;
        }
        T front = _slots[_head];
        _slots[_head] = nullptr;
        _head = (_head + 1) % _slots.size();
        --_count;
        return front;
    }

    // The front entry; none when the queue is empty.
    T Peek() const { return _count > 0 ? _slots[_head] : nullptr; }
    // The entry `index` places behind the front (0 is the front); none past the back.
    T operator[](std::size_t index) const { return index < _count ? _slots[(_head + index) % _slots.size()] : nullptr; }

    void Clear() {
        std::fill(_slots.begin(), _slots.end(), nullptr);
        _head = 0;
        _count = 0;
    }

private:
    std::vector<T> _slots;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

} // namespace Utilities
