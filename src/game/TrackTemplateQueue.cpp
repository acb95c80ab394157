/*
 * Keeps pieces in a ring: the live entries start at _head and run for _count slots, wrapping at
 * the end of _slots, and Enqueue grows the storage through Reserve when it is full.
 */
#include "game/TrackTemplateQueue.h"

#include <algorithm>

namespace Game {

void TrackTemplateQueue::Reserve(std::size_t capacity) {
    if (capacity <= _slots.size()) {
        return;
    }
    // Unroll the ring into the new storage, front first.
    std::vector<WaterTrack*> slots(capacity, nullptr);
    for (std::size_t i = 0; i < _count; ++i) {
        slots[i] = _slots[(_head + i) % _slots.size()];
    }
    _slots.swap(slots);
    _head = 0;
}

void TrackTemplateQueue::Enqueue(WaterTrack* track) {
    // Growing first also keeps the modulus below from dividing by zero on a ring without storage,
    // which starts at 16 slots.
    if (_count == _slots.size()) {
        Reserve(std::max<std::size_t>(16, _slots.size() * 2));
    }
    _slots[(_head + _count) % _slots.size()] = track;
    ++_count;
}

WaterTrack* TrackTemplateQueue::Dequeue() {
    if (_count == 0) {
        return nullptr;
    }
    WaterTrack* front = _slots[_head];
    _slots[_head] = nullptr;
    _head = (_head + 1) % _slots.size();
    --_count;
    return front;
}

WaterTrack* TrackTemplateQueue::operator[](std::size_t index) const {
    // With four slots and _head at 3, index 2 reads slot 1.
    return index < _count ? _slots[(_head + index) % _slots.size()] : nullptr;
}

void TrackTemplateQueue::Clear() {
    std::fill(_slots.begin(), _slots.end(), nullptr);
    _head = 0;
    _count = 0;
}

} // namespace Game
