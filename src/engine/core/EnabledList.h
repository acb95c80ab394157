#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

// The components of one kind that are enabled right now, for the system that walks them every
// frame (the renderer walks renderers, cameras, lights and canvases; the mixer walks audio
// sources) without searching the scene. A component joins in OnEnable and leaves in OnDisable;
// it keeps its own place in the list (`slot`, -1 while it is not in it), so leaving costs no
// search. The storage is kept, so once a run has seen its largest set, joining and leaving
// allocate nothing.
//
// AnyOrder moves the last member into a leaver's place (constant time); EnablingOrder keeps the
// members in the order they joined (for "the first camera enabled"), at the cost of renumbering
// those after a leaver.
//
//   static EnabledList<Light>& Enabled() { static EnabledList<Light> lights; return lights; }
//   void Light::OnEnable() { Enabled().Add(this, _enabledSlot); }
//   void Light::OnDisable() { Enabled().Remove(_enabledSlot); }
template <class T> class EnabledList {
public:
    enum class Order { AnyOrder, EnablingOrder };

    // Room for this many members is made at once, so that the sets a game scene sees in a run
    // (pieces, items, wakes and effects coming and going) never grow the list mid-run.
    static constexpr std::size_t initialCapacity = 256;

    explicit EnabledList(Order order = Order::AnyOrder) : _order(order) {
        _members.reserve(initialCapacity);
        _slots.reserve(initialCapacity);
    }
    EnabledList(const EnabledList&) = delete;
    EnabledList& operator=(const EnabledList&) = delete;

    // Does nothing for a member already in the list.
    void Add(T* member, int& slot) {
        if (slot >= 0) {
            return;
        }
        slot = static_cast<int>(_members.size());
        _members.push_back(member);
        _slots.push_back(&slot);
    }

    // Does nothing for a slot that is not in the list.
    void Remove(int& slot) {
        if (slot < 0 || static_cast<std::size_t>(slot) >= _members.size() || _slots[Index(slot)] != &slot) {
            slot = -1;
            return;
        }
        const std::size_t at = Index(slot);
        if (_order == Order::AnyOrder) {
            _members[at] = _members.back();
            _slots[at] = _slots.back();
            *_slots[at] = slot;
            _members.pop_back();
            _slots.pop_back();
        } else {
            _members.erase(_members.begin() + static_cast<std::ptrdiff_t>(at));
            _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(at));
            for (std::size_t i = at; i < _slots.size(); ++i) {
                *_slots[i] = static_cast<int>(i);
            }
        }
        slot = -1;
    }

    std::span<T* const> members() const { return _members; }
    bool empty() const { return _members.empty(); }
    std::size_t size() const { return _members.size(); }

private:
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }

    Order _order;
    std::vector<T*> _members;
    std::vector<int*> _slots;
};

} // namespace Engine
