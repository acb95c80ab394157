#pragma once

namespace Engine {

class Transform;

// Something that wants to hear when a transform's world pose may have changed: the transform or
// one of its ancestors was moved, turned, scaled or given another parent. It is told once, when
// the pose first goes stale, and not again until someone has read the pose (any world query
// does); so a watcher that reads the pose whenever it is told, and when it starts watching,
// hears of every change. Told from inside the setter: it must not change transforms itself.
class TransformWatcher {
public:
    virtual void OnTransformChanged() = 0;

protected:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) {}
    TransformWatcher& operator=(const TransformWatcher&) { return *this; }
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* _nextWatcher = nullptr;
};

} // namespace Engine
