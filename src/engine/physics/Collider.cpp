#include "engine/physics/Collider.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstring>

namespace Engine {

const ColliderShape& Collider::worldShape() const {
    const Matrix4x4& matrix = transform()->localToWorldMatrix();
    // Bitwise: any change of the matrix, however small, recomputes the shape.
    if (_shapeStale || std::memcmp(&matrix, &_shapeMatrix, sizeof(Matrix4x4)) != 0) {
        _shapeMatrix = matrix;
        _shapeStale = false;
        ComputeWorldShape(*transform(), _shape);
    }
    return _shape;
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
}

void Collider::OnEnable() {
    Internal::PhysicsWorld::Register(*this);
}

void Collider::OnDisable() {
    Internal::PhysicsWorld::Unregister(*this);
}

} // namespace Engine
