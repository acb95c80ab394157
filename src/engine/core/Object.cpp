/*
 * Keeps a registry of every object that exists and handles how objects die. The constructor
 * registers an object and the destructor removes it, so Destroy and DestroyImmediate can check a
 * pointer without following it. Destroy only queues the object through Lifecycle, while
 * DestroyImmediate runs the virtual TearDown at once. Weak references share a small block per
 * object, which can outlive it.
 */
#include "engine/core/Object.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakRef.h"

#include <string>
#include <unordered_set>

namespace Engine {
namespace {

int lastInstanceId = 0;

// Every object that exists, so that a destroy call can tell a stale pointer from a live object
// without reading freed memory. Never freed: objects may be freed during static destruction.
std::unordered_set<const Object*>& LiveObjects() {
    static auto* live = new std::unordered_set<const Object*>();
    return *live;
}

// False (with an error) for a pointer to an object that no longer exists.
bool CheckExists(const Object* object, const char* call) {
    // Null passes without an error, so the callers have to handle it themselves.
    if (object == nullptr || LiveObjects().contains(object)) {
        return true;
    }
    Log::Error(std::string(call) + " was given an object that no longer exists (a stale pointer); ignored");
    return false;
}

} // namespace

Object::Object() : _instanceId(++lastInstanceId) {
    LiveObjects().insert(this);
}

Object::~Object() {
    LiveObjects().erase(this);
    Internal::Lifecycle::Forget(this);
    if (_weak != nullptr) {
        _weak->target = nullptr;
        // The block is freed by whoever comes last: here when nothing refers to it, otherwise by
        // the final ReleaseWeakBlock, which finds the target null.
        if (_weak->references == 0) {
            delete _weak;
        }
    }
}

void Object::TearDown() {
    _tornDown = true;
    delete this;
}

bool Object::Exists(const Object* object) {
    return object != nullptr && LiveObjects().contains(object);
}

void Object::Destroy(Object* object) {
    if (CheckExists(object, "Destroy")) {
        Internal::Lifecycle::ScheduleDestroy(object);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || !CheckExists(object, "DestroyImmediate") || object->_tornDown) {
        return;
    }
    // Drops an earlier Destroy of the same object before TearDown, so a flush cannot reach it a
    // second time.
    Internal::Lifecycle::Forget(object);
    object->TearDown();
}

void Object::KeepAcrossLoads(Object* object) {
    SceneObject* sceneObject = dynamic_cast<SceneObject*>(object);
    if (sceneObject == nullptr) {
        if (auto* component = dynamic_cast<Component*>(object)) {
            sceneObject = component->sceneObject();
        }
    }
    if (sceneObject == nullptr || sceneObject->destroyScheduled()) {
        return;
    }
    if (sceneObject->transform()->parent() != nullptr) {
        Log::Warning("KeepAcrossLoads works on root objects only: '" + sceneObject->path() + "' stays");
        return;
    }
    sceneObject->MoveToScene(SceneManager::persistentScene());
}

Internal::WeakBlock* AcquireWeakBlock(Object* object) {
    if (object->_weak == nullptr) {
        object->_weak = new Internal::WeakBlock{object, 0};
    }
    ++object->_weak->references;
    return object->_weak;
}

void ReleaseWeakBlock(Internal::WeakBlock* block) {
    if (block == nullptr) {
        return;
    }
    // At zero references with the object still alive, the block stays for the next
    // AcquireWeakBlock.
    if (--block->references == 0 && block->target == nullptr) {
        delete block;
    }
}

} // namespace Engine
