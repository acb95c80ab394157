/*
 * Keeps a collider's cached world shape in step with its object and reports changes to the physics
 * world. Shape edits and transform changes are passed on as touches, trigger and layer changes as
 * refiles. The shape itself is recomputed in UpdateWorldShape, which every read through worldShape
 * passes first.
 */
#include "engine/physics/Collider.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstring>

namespace Engine {

void Collider::UpdateWorldShape() const {
    const Matrix4& matrix = transform()->localToWorldMatrix();
    // Bitwise: any change of the matrix, however small, recomputes the shape.
    if (_shapeStale || std::memcmp(&matrix, &_shapeMatrix, sizeof(Matrix4)) != 0) {
        _shapeMatrix = matrix;
        _shapeStale = false;
        _shapeUnseen = true;
        ComputeWorldShape(*transform(), _shape);
    }
}

const ColliderShape& Collider::worldShape() const {
    UpdateWorldShape();
    return _shape;
}

void Collider::SetIsTrigger(bool value) {
    if (value != _isTrigger) {
        _isTrigger = value;
        Internal::PhysicsWorld::Refile(*this);
    }
}

// The flag is needed because an edited size or center leaves the matrix unchanged, so the
// comparison in UpdateWorldShape would miss it.
void Collider::MarkShapeChanged() {
    _shapeStale = true;
    Internal::PhysicsWorld::Touch(*this);
}

// Sets no stale flag: the matrix comparison finds the change.
void Collider::OnTransformChanged() {
    Internal::PhysicsWorld::Touch(*this);
}

void Collider::OnLayerChanged() {
    Internal::PhysicsWorld::Refile(*this);
}

Bounds Collider::bounds() const {
    const ColliderShape& shape = worldShape();
    Bounds box;
    box.SetMinMax(shape.boundsMin, shape.boundsMax);
    return box;
}

void Collider::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("isTrigger", _isTrigger);
    _shapeStale = true;
    Internal::PhysicsWorld::Refile(*this);
}

void Collider::OnEnable() {
    Internal::PhysicsWorld::Register(*this);
}

void Collider::OnDisable() {
    Internal::PhysicsWorld::Unregister(*this);
}

} // namespace Engine
