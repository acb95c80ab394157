#pragma once

#include <cstddef>
#include <vector>

namespace Game {

class WaterTrack;

// A first-in first-out queue of piece templates, kept in a ring so that pieces can be queued at
// the back and taken from the front for a whole run without allocating: storage grows (doubling)
// only when more templates wait at once than it has ever held, so reserve the largest backlog up
// front.
class TrackTemplateQueue {
public:
    explicit TrackTemplateQueue(std::size_t capacity = 0) { Reserve(capacity); }

    std::size_t count() const { return _count; }
    bool empty() const { return _count == 0; }
    std::size_t capacity() const { return _slots.size(); }

    // Room for at least `capacity` waiting templates.
    void Reserve(std::size_t capacity);

    void Enqueue(WaterTrack* track);
    // Takes the front template; none when the queue is empty.
    WaterTrack* Dequeue();
    // The front template; none when the queue is empty.
    WaterTrack* Peek() const { return _count > 0 ? _slots[_head] : nullptr; }
    // The template `index` places behind the front (0 is the front); none past the back.
    WaterTrack* operator[](std::size_t index) const;

    void Clear();

private:
    std::vector<WaterTrack*> _slots;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

} // namespace Game
