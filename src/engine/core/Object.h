#pragma once

// The object model of the engine, in brief:
//
//   SceneObject* go = SceneObject::Create("Tube");          // into the active (or loading) scene
//   auto* tube = go->AddComponent<Game::Tube>();           // creation/enable run at once when live
//   Object::Destroy(go);                                   // carried out at the end of the phase
//   SceneObject* copy = Engine::Clone(go);            // engine/content/Clone.h
//
// Every Object has a unique instance id. Objects are owned by the engine: scene objects by their
// scene, components by their scene object, data assets by whoever loaded them. Destroy is
// deferred so that it is safe during any iteration; DestroyImmediate is for tools and loaders.
// A WeakRef (engine/core/WeakRef.h) reads as null once its object has been freed.

namespace Engine {

namespace Internal {
struct WeakBlock;
class Lifecycle;
} // namespace Internal

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return _instanceId; }
    // True once Destroy has been called on this very object, or once it has been torn down.
    // A component does not see its scene object's (or an ancestor's) scheduled destruction here.
    bool destroyScheduled() const { return _destroyScheduled || _tornDown; }

    // Marks the object for destruction; it is torn down (disable and destroy calls, then freed)
    // when the current frame phase ends, or at the next phase when called between frames. A
    // second call does nothing; a pointer to an object already freed is refused with an error
    // (unless its memory went to a new object since: keep a WeakRef to be sure).
    static void Destroy(Object* object);
    // Tears the object down now. Never call it on an object that is being iterated.
    static void DestroyImmediate(Object* object);
    // True while the object at this address exists (it has not been freed).
    static bool Exists(const Object* object);
    // Moves a root scene object (or the root object of a component), with its hierarchy, to the
    // scene that survives scene loads. A child object stays where it is (with a warning).
    static void KeepAcrossLoads(Object* object);

protected:
    Object();
    // Carries out the destruction: calls, detaching and freeing. The default frees the object.
    virtual void TearDown();

private:
    friend class Internal::Lifecycle;
    friend Internal::WeakBlock* AcquireWeakBlock(Object* object);

    int _instanceId;
    int _pendingIndex = -1;
    bool _destroyScheduled = false;

protected:
    bool _tornDown = false;

private:
    Internal::WeakBlock* _weak = nullptr;
};

} // namespace Engine
