#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A multicast callback. Handlers are member functions bound to an object, free functions, or
// callables (which are named by the id Subscribe returns):
//
//   tube->onHealed.Subscribe<&CheckpointBanner::OnHealed>(this);
//   tube->onHealed.Unsubscribe<&CheckpointBanner::OnHealed>(this);
//   auto id = onFinishGame.Subscribe([](float distance, float time) { ... });
//   onFinishGame.Unsubscribe(id);
//   onFinishGame.Raise(distance, time);
//
// Handlers run in subscription order; subscribing twice calls twice and unsubscribing removes the
// latest matching subscription. During a raise, a handler may subscribe or unsubscribe any
// handler: one removed before its turn is not called, one added is first called by the next
// raise. Raising (with or without subscribers) allocates nothing. A handler that throws ends
// the raise (the handlers after it are not called) and the exception reaches the raiser.
template <class... Args> class Event {
public:
    using Id = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <auto Method, class T> void Subscribe(T* target) {
        Add(Handler{static_cast<void*>(target), &MemberThunk<Method, T>, 0, {}});
    }
    template <auto Method, class T> bool Unsubscribe(T* target) {
        return Remove(static_cast<void*>(target), &MemberThunk<Method, T>, 0);
    }
    template <auto Function> void Subscribe() { Add(Handler{nullptr, &FunctionThunk<Function>, 0, {}}); }
    template <auto Function> bool Unsubscribe() { return Remove(nullptr, &FunctionThunk<Function>, 0); }

    Id Subscribe(std::function<void(Args...)> callback) {
        const Id id = ++_lastId;
        Add(Handler{nullptr, nullptr, id, std::move(callback)});
        return id;
    }
    bool Unsubscribe(Id id) { return id != 0 && Remove(nullptr, nullptr, id); }

    void Raise(Args... args) {
        if (_handlers.empty()) {
            return;
        }
        // Ends the raise however it ends: a handler that throws leaves the event usable, with
        // the changes made during the raise applied; the exception goes on to the raiser.
        struct RaiseScope {
            Event& event;
            explicit RaiseScope(Event& raised) : event(raised) { ++event._raising; }
            ~RaiseScope() {
                if (--event._raising == 0) {
                    event.Settle();
                }
            }
        } scope(*this);
        const std::size_t count = _handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            Handler& handler = _handlers[i];
            if (!handler.alive) {
                continue;
            }
            if (handler.thunk != nullptr) {
                handler.thunk(handler.target, args...);
            } else {
                handler.callback(args...);
            }
        }
    }

    bool empty() const { return count() == 0; }
    int count() const {
        int alive = 0;
        for (const Handler& handler : _handlers) {
            alive += handler.alive ? 1 : 0;
        }
        return alive + static_cast<int>(_added.size());
    }
    void Clear() {
        for (Handler& handler : _handlers) {
            handler.alive = false;
        }
        _added.clear();
        _removed = !_handlers.empty();
        if (_raising == 0) {
            Settle();
        }
    }

private:
    using Thunk = void (*)(void*, Args...);

    struct Handler {
        void* target;
        Thunk thunk;
        Id id;
        std::function<void(Args...)> callback;
        bool alive = true;
    };

    template <auto Method, class T> static void MemberThunk(void* target, Args... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }
    template <auto Function> static void FunctionThunk(void*, Args... args) { Function(args...); }

    static bool Matches(const Handler& handler, void* target, Thunk thunk, Id id) {
        return id != 0 ? handler.id == id : handler.thunk == thunk && handler.target == target;
    }

    void Add(Handler handler) {
        // While raising, the handler list must not move: new handlers wait beside it.
        if (_raising > 0) {
            _added.push_back(std::move(handler));
        } else {
            _handlers.push_back(std::move(handler));
        }
    }

    bool Remove(void* target, Thunk thunk, Id id) {
        for (std::size_t i = _added.size(); i-- > 0;) {
            if (Matches(_added[i], target, thunk, id)) {
                _added.erase(_added.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        for (std::size_t i = _handlers.size(); i-- > 0;) {
            Handler& handler = _handlers[i];
            if (handler.alive && Matches(handler, target, thunk, id)) {
                // The callable may be the one running: it is destroyed only after the raise.
                handler.alive = false;
                _removed = true;
                if (_raising == 0) {
                    Settle();
                }
                return true;
            }
        }
        return false;
    }

    void Settle() {
        if (_removed) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < _handlers.size(); ++i) {
                if (_handlers[i].alive) {
                    if (kept != i) {
                        _handlers[kept] = std::move(_handlers[i]);
                    }
                    ++kept;
                }
            }
            _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(kept), _handlers.end());
            _removed = false;
        }
        if (!_added.empty()) {
            for (Handler& handler : _added) {
                _handlers.push_back(std::move(handler));
            }
            _added.clear();
        }
    }

    std::vector<Handler> _handlers;
    std::vector<Handler> _added;
    Id _lastId = 0;
    int _raising = 0;
    bool _removed = false;
};

} // namespace Engine
