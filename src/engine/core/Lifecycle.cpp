/*
 * Decides when components get their create, enable, start, update, disable and destroy calls, and
 * frees objects whose destruction is due. Activating, loading and attaching lead to Enable, which
 * puts a component in the start queue and the update lists; updates pass over it until its start
 * has been run. The lists hold raw pointers, and each component or object stores its own index in
 * them, so teardown has to take it out of every list before freeing it.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Internal/RoutineScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Internal {

// The components of one per-frame step, sorted by update order (stable: equal orders keep the
// order of enabling). A component remembers its index, so removal is a constant-time hole;
// holes are closed before the next run. Components enabled during a run wait beside the list
// and join it when the run ends, so they are first called in the next frame.
class UpdateList {
public:
    explicit UpdateList(bool late) : _slot(late ? &Component::_lateUpdateSlot : &Component::_updateSlot) {}

    void Add(Component* component, int order) {
        // While a run is going on, inserting would shift or reallocate the entries under its loop,
        // so the component waits and its slot tells Remove where to look.
        if (_iterating > 0) {
            _pending.push_back({component, order});
            component->*_slot = pendingSlot;
            return;
        }
        Insert(component, order);
    }

    // Works from the slot alone: -2 means waiting, 0 or more is an index, -1 means not listed. The
    // slot ends at -1, so a second Remove is harmless and callers need not know whether the
    // component was listed.
    void Remove(Component* component) {
        int& slot = component->*_slot;
        if (slot == pendingSlot) {
            for (std::size_t i = 0; i < _pending.size(); ++i) {
                if (_pending[i].component == component) {
                    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
        } else if (slot >= 0) {
            _entries[static_cast<std::size_t>(slot)].component = nullptr;
            _holes = true;
            --_live;
        }
        slot = -1;
    }

    // Only the outermost run closes holes and takes in waiting components, because a nested run
    // must not move entries that the outer loop still indexes. Since additions wait, the size read
    // at the start stays right; a component removed before its turn is found as null and skipped.
    template <class Call> void Run(Call&& call) {
        if (_iterating == 0) {
            Settle();
        }
        ++_iterating;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* component = _entries[i].component) {
                call(component);
            }
        }
        if (--_iterating == 0) {
            Settle();
        }
    }

    int count() const { return _live + static_cast<int>(_pending.size()); }

    // Resets the slots of the listed components before dropping the entries, or a later Remove
    // would index an empty vector. It must not be called during a run, whose loop goes on to the
    // size it read at the start.
    void Clear() {
        for (Entry& entry : _entries) {
            if (entry.component != nullptr) {
                entry.component->*_slot = -1;
            }
        }
        for (Entry& entry : _pending) {
            entry.component->*_slot = -1;
        }
        _entries.clear();
        _pending.clear();
        _holes = false;
        _live = 0;
    }

private:
    static constexpr int pendingSlot = -2;

    struct Entry {
        Component* component;
        int order;
    };

    // Finds the first entry with a greater order, which keeps equal orders in order of arrival: 5
    // put into 0, 5, 5, 10 lands at index 3, and the 10 moves to 4 and gets its slot rewritten.
    // Holes keep their order value, so the search works with them in place.
    void Insert(Component* component, int order) {
        auto at = std::upper_bound(_entries.begin(), _entries.end(), order,
                                   [](int value, const Entry& entry) { return value < entry.order; });
        const std::size_t index = static_cast<std::size_t>(at - _entries.begin());
        _entries.insert(at, Entry{component, order});
        for (std::size_t i = index; i < _entries.size(); ++i) {
            if (_entries[i].component != nullptr) {
                _entries[i].component->*_slot = static_cast<int>(i);
            }
        }
        ++_live;
    }

    // Moves the survivors down in order and rewrites their slots: with A, hole, C, the C goes from
    // index 2 to 1. Waiting components go in afterwards, each at the place its order gives.
    void Settle() {
        if (_holes) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < _entries.size(); ++i) {
                if (_entries[i].component != nullptr) {
                    _entries[kept] = _entries[i];
                    _entries[kept].component->*_slot = static_cast<int>(kept);
                    ++kept;
                }
            }
            _entries.resize(kept);
            _holes = false;
        }
        for (std::size_t i = 0; i < _pending.size(); ++i) {
            Insert(_pending[i].component, _pending[i].order);
        }
        _pending.clear();
    }

    int Component::*_slot;
    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    int _iterating = 0;
    int _live = 0;
    bool _holes = false;
};

namespace {

UpdateList& Updates() {
    static UpdateList list(false);
    return list;
}

UpdateList& AfterUpdates() {
    static UpdateList list(true);
    return list;
}

std::vector<Component*> startQueue;
std::vector<Object*> pendingDestroy;

// Lists of objects for the walks; nested walks (a call that activates or destroys more objects)
// take the next list, so none is reallocated while it is being walked and, once warm, no walk
// allocates.
class WalkLists {
public:
    std::vector<SceneObject*>& Acquire() {
        if (_depth == _lists.size()) {
            _lists.push_back(std::make_unique<std::vector<SceneObject*>>());
        }
        std::vector<SceneObject*>& list = *_lists[_depth++];
        list.clear();
        return list;
    }
    void Release() { --_depth; }

private:
    // Each list is held by pointer, so a reference handed out by Acquire survives when a deeper
    // walk makes this vector grow.
    std::vector<std::unique_ptr<std::vector<SceneObject*>>> _lists;
    std::size_t _depth = 0;
};

WalkLists walkLists;

struct WalkScope {
    std::vector<SceneObject*>& objects = walkLists.Acquire();
    ~WalkScope() { walkLists.Release(); }
};

// A component's frame call that throws does not end the frame or the run: the error is logged
// with the component's path and the frame goes on with the next component. The component keeps
// its place and is called again next frame.
template <class Call> void Guarded(Component* component, const char* call, Call&& body) {
    try {
        body();
    } catch (const std::exception& failure) {
        Lifecycle::ReportFailure(*component, call, failure.what());
    } catch (...) {
        Lifecycle::ReportFailure(*component, call, "an exception of unknown type");
    }
}

// Parents come before their children in the output, which teardown relies on when it frees from
// the back. With activeOnly an inactive object ends the descent, so nothing below it is collected.
void CollectSubtree(SceneObject* object, std::vector<SceneObject*>& out, bool activeOnly) {
    if (activeOnly && !object->activeInHierarchy()) {
        return;
    }
    out.push_back(object);
    const int count = object->childObjectCount();
    for (int i = 0; i < count; ++i) {
        CollectSubtree(object->GetChildObject(i), out, activeOnly);
    }
}

} // namespace

void Lifecycle::ReportFailure(const Component& component, const char* call, const char* what) {
    std::string line = component.sceneObject()->path();
    line += " (";
    line += component.type().name;
    line += ").";
    line += call;
    line += " threw: ";
    line += what;
    Log::Error(line);
}

void Lifecycle::LeaveStartQueue(Component* component) {
    if (component->_startIndex >= 0) {
        startQueue[static_cast<std::size_t>(component->_startIndex)] = nullptr;
        component->_startIndex = -1;
    }
}

bool Lifecycle::Live(const SceneObject* object) {
    return object->_activeInHierarchy && object->_scene != nullptr && object->_scene->running() &&
           !object->_tornDown;
}

void Lifecycle::Enable(Component* component) {
    component->_enableCalled = true;
    // One entry is enough: whether it starts is decided when the queue runs.
    if (!component->_started && component->_startIndex < 0) {
        component->_startIndex = static_cast<int>(startQueue.size());
        startQueue.push_back(component);
    }
    const ComponentType& type = *component->_type;
    if (type.update != ComponentType::Hook::Absent) {
        Updates().Add(component, type.updateOrder);
    }
    if (type.lateUpdate != ComponentType::Hook::Absent) {
        AfterUpdates().Add(component, type.updateOrder);
    }
    component->OnEnable();
}

// The flag and the lists are settled before OnDisable runs, so enabling again from inside it lists
// the component afresh. The start queue entry stays; RunStarts drops it if the component is still
// disabled by then.
void Lifecycle::Disable(Component* component) {
    component->_enableCalled = false;
    Updates().Remove(component);
    AfterUpdates().Remove(component);
    component->OnDisable();
}

void Lifecycle::StopRoutines(Component* component) {
    if (component->_routineCount > 0) {
        RoutineScheduler::StopAllOf(component);
    }
}

// The first pass makes the OnCreate calls for the whole batch before the second enables anything,
// so OnEnable can use components of other objects. The calls may add components or deactivate the
// object, so the size and Live are checked again at each step.
void Lifecycle::CreateAndEnable(SceneObject** objects, int count) {
    for (int i = 0; i < count; ++i) {
        SceneObject* object = objects[i];
        for (std::size_t c = 0; c < object->_components.size() && Live(object); ++c) {
            Component* component = object->_components[c];
            if (!component->_createCalled && !component->_tornDown) {
                component->_createCalled = true;
                component->OnCreate();
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        SceneObject* object = objects[i];
        for (std::size_t c = 0; c < object->_components.size() && Live(object); ++c) {
            Component* component = object->_components[c];
            if (component->_createCalled && component->_enabled && !component->_enableCalled &&
                !component->_tornDown) {
                Enable(component);
            }
        }
    }
}

void Lifecycle::Attached(Component* component) {
    SceneObject* object = component->_sceneObject;
    if (!Live(object)) {
        return;
    }
    component->_createCalled = true;
    component->OnCreate();
    if (Live(object) && component->_enabled && !component->_enableCalled && !component->_tornDown) {
        Enable(component);
    }
}

void Lifecycle::Activated(SceneObject* root) {
    if (!Live(root)) {
        return;
    }
    WalkScope walk;
    CollectSubtree(root, walk.objects, true);
    CreateAndEnable(walk.objects.data(), static_cast<int>(walk.objects.size()));
}

void Lifecycle::SceneLoaded(Scene& scene) {
    WalkScope walk;
    for (SceneObject* root : scene.rootObjects()) {
        CollectSubtree(root, walk.objects, true);
    }
    CreateAndEnable(walk.objects.data(), static_cast<int>(walk.objects.size()));
}

// Walks inactive objects too, since the subtree already counts as inactive when this is called.
// Routines stop in a second pass, after the OnDisable calls; an object that one of those calls
// made live again keeps its routines.
void Lifecycle::Deactivated(SceneObject* root) {
    WalkScope walk;
    CollectSubtree(root, walk.objects, false);
    for (SceneObject* object : walk.objects) {
        for (std::size_t c = 0; c < object->_components.size() && !Live(object); ++c) {
            Component* component = object->_components[c];
            if (component->_enableCalled) {
                Disable(component);
            }
        }
    }
    for (SceneObject* object : walk.objects) {
        if (Live(object)) {
            continue;
        }
        for (Component* component : object->_components) {
            StopRoutines(component);
        }
    }
}

// Enabling needs a past OnCreate: a component not yet created is left to CreateAndEnable, which
// reads _enabled when the object goes live.
void Lifecycle::SetEnabled(Component* component, bool enabled) {
    if (component->_tornDown) {
        return;
    }
    if (enabled) {
        if (component->_createCalled && !component->_enableCalled && Live(component->_sceneObject)) {
            Enable(component);
        }
    } else if (component->_enableCalled) {
        Disable(component);
    }
}

// Works in three stages, disable calls for the whole subtree, then destroy calls, then freeing, so
// OnDestroy can still reach the other objects of the subtree. The early return stops a repeated
// call from inside the root's own OnDestroy.
void Lifecycle::TearDownObject(SceneObject* root) {
    if (root->_tornDown) {
        return;
    }
    WalkScope walk;
    std::vector<SceneObject*>& objects = walk.objects;
    // Destroy calls may attach new children to a dying object; walk again until none is new.
    std::size_t called = 0;
    for (;;) {
        objects.clear();
        CollectSubtree(root, objects, false);
        std::size_t fresh = 0;
        for (SceneObject* object : objects) {
            // A child attached by OnDestroy under an object already marked makes the sum 1 in the
            // next round, and only that child gets the calls; the loop ends at 0.
            fresh += object->_tornDown ? 0 : 1;
        }
        if (fresh == 0) {
            break;
        }
        for (SceneObject* object : objects) {
            if (object->_tornDown) {
                continue;
            }
            for (std::size_t c = 0; c < object->_components.size(); ++c) {
                Component* component = object->_components[c];
                if (component->_enableCalled) {
                    Disable(component);
                }
            }
        }
        for (SceneObject* object : objects) {
            if (object->_tornDown) {
                continue;
            }
            // Marked before the destroy calls, so Live is false from here on and a component they
            // add gets no OnCreate.
            object->_tornDown = true;
            for (std::size_t c = 0; c < object->_components.size(); ++c) {
                Component* component = object->_components[c];
                if (component->_tornDown) {
                    continue;
                }
                component->_tornDown = true;
                if (component->_createCalled) {
                    component->OnDestroy();
                }
                StopRoutines(component);
            }
        }
        called += fresh;
    }
    (void)called;

    root->_transform->DetachFromParent();
    // From the back, so children are freed before their parents: three objects go as 2, 1, 0.
    for (std::size_t i = objects.size(); i-- > 0;) {
        SceneObject* object = objects[i];
        for (Component* component : object->_components) {
            // Removing again after Disable is harmless; the start queue entry, which Disable
            // leaves alone, has to go here.
            Updates().Remove(component);
            AfterUpdates().Remove(component);
            LeaveStartQueue(component);
            delete component;
        }
        object->_components.clear();
        delete object;
    }
}

void Lifecycle::TearDownComponent(Component* component) {
    if (component->_tornDown) {
        return;
    }
    SceneObject* object = component->_sceneObject;
    if (component == object->_transform) {
        return;
    }
    // Marked first, so SetEnabled or another teardown called from OnDisable or OnDestroy returns
    // at once.
    component->_tornDown = true;
    if (component->_enableCalled) {
        Disable(component);
    }
    if (component->_createCalled) {
        component->OnDestroy();
    }
    StopRoutines(component);
    Updates().Remove(component);
    AfterUpdates().Remove(component);
    LeaveStartQueue(component);
    auto& components = object->_components;
    components.erase(std::find(components.begin(), components.end(), component));
    delete component;
}

void Lifecycle::ScheduleDestroy(Object* object) {
    if (object == nullptr || object->_destroyScheduled || object->_tornDown) {
        return;
    }
    object->_destroyScheduled = true;
    object->_pendingIndex = static_cast<int>(pendingDestroy.size());
    pendingDestroy.push_back(object);
}

void Lifecycle::Forget(Object* object) {
    if (object->_pendingIndex >= 0) {
        pendingDestroy[static_cast<std::size_t>(object->_pendingIndex)] = nullptr;
        object->_pendingIndex = -1;
    }
}

void Lifecycle::FlushDestroyed() {
    // The size is read anew each time, so objects scheduled by a destroy call are torn down in the
    // same flush. The entry and index are cleared first because TearDown frees the object.
    for (std::size_t i = 0; i < pendingDestroy.size(); ++i) {
        Object* object = pendingDestroy[i];
        if (object == nullptr) {
            continue;
        }
        pendingDestroy[i] = nullptr;
        object->_pendingIndex = -1;
        object->TearDown();
    }
    pendingDestroy.clear();
}

// Start may enable more components; they join the end of the queue and start in this same pass. A
// component disabled while queued is dropped without starting, and queues again when it is next
// enabled.
void Lifecycle::RunStarts() {
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Component* component = startQueue[i];
        if (component == nullptr) {
            continue;
        }
        startQueue[i] = nullptr;
        component->_startIndex = -1;
        if (component->_started || !component->_enableCalled) {
            continue;
        }
        // Set before the call, so a Start that throws is not tried again and the component still
        // gets its updates.
        component->_started = true;
        Guarded(component, "Start", [component] { component->Start(); });
    }
    startQueue.clear();
}

// A component enabled after the starts ran is listed but not started, so it waits. The hook state
// is read after the call: Absent takes this component off the list, and Enable no longer lists
// others of the type; otherwise the state becomes Present.
void Lifecycle::RunUpdates() {
    UpdateList& list = Updates();
    list.Run([&list](Component* component) {
        if (!component->_started) {
            return;
        }
        Guarded(component, "Update", [component] { component->Update(); });
        ComponentType& type = *component->_type;
        if (type.update == ComponentType::Hook::Absent) {
            list.Remove(component);
        } else {
            type.update = ComponentType::Hook::Present;
        }
    });
}

void Lifecycle::RunAfterUpdates() {
    UpdateList& list = AfterUpdates();
    list.Run([&list](Component* component) {
        if (!component->_started) {
            return;
        }
        Guarded(component, "AfterUpdate", [component] { component->AfterUpdate(); });
        ComponentType& type = *component->_type;
        if (type.lateUpdate == ComponentType::Hook::Absent) {
            list.Remove(component);
        } else {
            type.lateUpdate = ComponentType::Hook::Present;
        }
    });
}

int Lifecycle::updateCount() {
    return Updates().count();
}
int Lifecycle::afterUpdateCount() {
    return AfterUpdates().count();
}

// Stored indices go back to -1 as the queues empty, since objects may outlive this call and their
// destructors call Forget, which would otherwise index an empty vector.
void Lifecycle::Reset() {
    Updates().Clear();
    AfterUpdates().Clear();
    for (Component* component : startQueue) {
        if (component != nullptr) {
            component->_startIndex = -1;
        }
    }
    startQueue.clear();
    for (Object* object : pendingDestroy) {
        if (object != nullptr) {
            object->_pendingIndex = -1;
        }
    }
    pendingDestroy.clear();
}

} // namespace Engine::Internal
