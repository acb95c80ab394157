/*
 * Moves the world by subtracting a whole-number shift from its root transforms and adds the same
 * shift to a running double offset. Shift changes the objects, then the offset, and raises the
 * event last, so listeners find both already updated.
 */
#include "engine/core/WorldOrigin.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Engine {

namespace {

void MoveRoots(const Scene& scene, const Vector3& shift) {
    const ComponentType& plain = ComponentType::Of<Transform>();
    // Only roots are moved; descendants follow because their poses are relative.
    for (SceneObject* root : scene.rootObjects()) {
        Transform* transform = root->transform();
        // Compares type descriptors by identity, so classes derived from Transform are skipped.
        if (transform != nullptr && &transform->type() == &plain) {
            transform->SetLocalPosition(transform->localPosition() - shift);
        }
    }
}

} // namespace

Vector3 WorldOrigin::Rounded(const Vector3& shift) {
    return {std::round(shift.x), std::round(shift.y), std::round(shift.z)};
}

Vector3 WorldOrigin::Shift(const Vector3& shift) {
    const Vector3 made = Rounded(shift);
    // A shift such as (0.4, -0.3, 0.2) rounds to nothing, and listeners aren't told.
    if (made.x == 0.0f && made.y == 0.0f && made.z == 0.0f) {
        return made;
    }
    MoveRoots(SceneManager::activeScene(), made);
    MoveRoots(SceneManager::persistentScene(), made);
    _offset.x += static_cast<double>(made.x);
    _offset.y += static_cast<double>(made.y);
    _offset.z += static_cast<double>(made.z);
    onShifted.Raise(made);
    return made;
}

void WorldOrigin::Reset() {
    _offset = WorldOffset{};
}

WorldOffset WorldOrigin::ToStartFrame(const Vector3& position) {
    return {static_cast<double>(position.x) + _offset.x, static_cast<double>(position.y) + _offset.y,
            static_cast<double>(position.z) + _offset.z};
}

// Subtracts in double before narrowing: 100000.001 with an offset of 100000 keeps its 0.001, which
// a float of that size would lose.
Vector3 WorldOrigin::FromStartFrame(const WorldOffset& position) {
    return {static_cast<float>(position.x - _offset.x), static_cast<float>(position.y - _offset.y),
            static_cast<float>(position.z - _offset.z)};
}

} // namespace Engine
