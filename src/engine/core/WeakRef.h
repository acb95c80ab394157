#pragma once

#include "engine/core/Object.h"

#include <type_traits>

namespace Engine {

namespace Internal {
struct WeakBlock {
    Object* target = nullptr;
    int references = 0;
};
} // namespace Internal

Internal::WeakBlock* AcquireWeakBlock(Object* object);
void ReleaseWeakBlock(Internal::WeakBlock* block);

// A reference that reads as null once its object has been freed, so code that outlives what it
// points at can ask whether it is still there. Making the first one for an object allocates.
template <class T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : _object(object), _block(object != nullptr ? AcquireWeakBlock(object) : nullptr) {}
    WeakRef(const WeakRef& other) : _object(other._object), _block(other._block) {
        if (_block != nullptr) {
            ++_block->references;
        }
    }
    WeakRef& operator=(const WeakRef& other) {
        if (this != &other) {
            WeakRef copy(other);
            Swap(copy);
        }
        return *this;
    }
    WeakRef& operator=(T* object) {
        WeakRef copy(object);
        Swap(copy);
        return *this;
    }
    ~WeakRef() { ReleaseWeakBlock(_block); }

    T* get() const { return _block != nullptr && _block->target != nullptr ? _object : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Also false while the object waits for its scheduled destruction.
    bool alive() const {
        T* object = get();
        return object != nullptr && !static_cast<const Object*>(object)->destroyScheduled();
    }

private:
    void Swap(WeakRef& other) {
        T* object = _object;
        _object = other._object;
        other._object = object;
        Internal::WeakBlock* block = _block;
        _block = other._block;
        other._block = block;
    }

    T* _object = nullptr;
    Internal::WeakBlock* _block = nullptr;
};

} // namespace Engine
