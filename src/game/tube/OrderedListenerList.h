#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Game {

// Callbacks called in ascending order, each belonging to a component. Equal orders keep
// registration order. A listener whose component has been destroyed (or is waiting to be), or is
// not running (disabled, or on an inactive object), is skipped and taken off the list, so a
// component that forgets to remove itself is never called on freed memory; components still remove
// themselves when disabled, and add themselves again when enabled.
//
// During Call, listeners may be added or removed: one removed before its turn is not called, one
// added is first called by the next Call. Calling allocates nothing; adding may.
template <class... Args> class OrderedListenerList {
public:
    using Callback = std::function<void(Args...)>;

    struct Listener {
        Engine::WeakRef<Engine::Component> owner;
        Callback callback;
        int order = 0;
        bool alive = true;
    };

    OrderedListenerList() = default;
    OrderedListenerList(const OrderedListenerList&) = delete;
    OrderedListenerList& operator=(const OrderedListenerList&) = delete;

    // Makes room for this many listeners, so that registering them does not allocate later.
    void Reserve(std::size_t count) { _listeners.reserve(count); }

    // Goes after every listener of an equal or lower order.
    void Add(Engine::Component& owner, Callback callback, int order) {
        Listener listener{Engine::WeakRef<Engine::Component>(&owner), std::move(callback), order, true};
        if (_calling > 0) {
            _added.push_back(std::move(listener));
        } else {
            Insert(std::move(listener));
        }
    }

    // Takes every listener of owner off the list; false when it had none.
    bool Remove(const Engine::Component& owner) {
        bool found = false;
        for (std::size_t i = _added.size(); i-- > 0;) {
            if (_added[i].owner.get() == &owner) {
                _added.erase(_added.begin() + static_cast<std::ptrdiff_t>(i));
                found = true;
            }
        }
        for (Listener& listener : _listeners) {
            if (listener.alive && listener.owner.get() == &owner) {
                listener.alive = false;
                found = true;
            }
        }
        if (found) {
            _removed = true;
            Settle();
        }
        return found;
    }

    void Call(Args... args) {
        ++_calling;
        // The callback may run a nested Call; the list does not move until the outermost ends.
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            Listener& listener = _listeners[i];
            if (!listener.alive) {
                continue;
            }
            const Engine::Component* owner = listener.owner.get();
            if (owner == nullptr || owner->destroyScheduled() || !owner->isRunning()) {
                listener.alive = false;
                _removed = true;
                continue;
            }
            listener.callback(args...);
        }
        --_calling;
        Settle();
    }

    // Listeners that would still be called (those waiting to join included).
    int count() const {
        int alive = static_cast<int>(_added.size());
        for (const Listener& listener : _listeners) {
            alive += listener.alive ? 1 : 0;
        }
        return alive;
    }
    // Every entry held, removed ones not yet swept included.
    std::size_t size() const { return _listeners.size() + _added.size(); }

private:
    void Insert(Listener listener) {
        auto before = std::upper_bound(_listeners.begin(), _listeners.end(), listener.order,
                                       [](int order, const Listener& other) { return order < other.order; });
        _listeners.insert(before, std::move(listener));
    }

    // Sweeps removed entries and lets the waiting ones join, once no Call is running.
    void Settle() {
        if (_calling > 0) {
            return;
        }
        if (_removed) {
            _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                            [](const Listener& listener) { return !listener.alive; }),
                             _listeners.end());
            _removed = false;
        }
        if (!_added.empty()) {
            for (Listener& listener : _added) {
                Insert(std::move(listener));
            }
            _added.clear();
        }
    }

    std::vector<Listener> _listeners;
    std::vector<Listener> _added;
    int _calling = 0;
    bool _removed = false;
};

} // namespace Game
