#pragma once

// Engine-internal: drives the lifecycle calls of components, the per-frame update lists and the
// deferred destruction. Game code never includes this header.

namespace Engine {

class Component;
class SceneObject;
class Object;
class Scene;

namespace Internal {

class Lifecycle {
public:
    // Whether the object's components receive calls: active in the hierarchy of a running scene.
    static bool Live(const SceneObject* object);

    // A component was added to an object: create (and enable) it when the object is live.
    static void Attached(Component* component);
    // The object's subtree just became active in the hierarchy: create what was never created,
    // then enable; both passes walk the subtree in hierarchy order.
    static void Activated(SceneObject* root);
    // The object's subtree just became inactive in the hierarchy.
    static void Deactivated(SceneObject* root);
    // Every live object of a scene that finished loading.
    static void SceneLoaded(Scene& scene);
    static void SetEnabled(Component* component, bool enabled);

    // Tears down a scene object's subtree or a component now.
    static void TearDownObject(SceneObject* object);
    static void TearDownComponent(Component* component);

    static void ScheduleDestroy(Object* object);
    static void FlushDestroyed();

    // Start, Update and AfterUpdate of every component due. A call that throws is logged
    // (ReportFailure) and the rest of the frame goes on.
    static void RunStarts();
    static void RunUpdates();
    static void RunAfterUpdates();

    // Number of components in the update and after-update lists (for tests and diagnostics).
    static int updateCount();
    static int afterUpdateCount();

    // Forgets every list (after all scenes were torn down).
    static void Reset();

    // An object is being freed: drop it from the pending destructions.
    static void Forget(Object* object);
    // Logs a call of the component that ended in an exception, with the object's path and the
    // type's registered name: "Track (TrackGenerator).Update threw: <what>".
    static void ReportFailure(const Component& component, const char* call, const char* what);

private:
    static void Enable(Component* component);
    static void Disable(Component* component);
    static void CreateAndEnable(SceneObject** objects, int count);
    static void StopRoutines(Component* component);
    static void LeaveStartQueue(Component* component);
};

class UpdateList;
class RoutineScheduler;

} // namespace Internal
} // namespace Engine
