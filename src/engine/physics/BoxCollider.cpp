#include "engine/physics/BoxCollider.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(Engine::BoxCollider, "BoxCollider");

namespace Engine {

void BoxCollider::SetCenter(const Vector3& value) {
    _center = value;
    MarkShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    _size = value;
    MarkShapeChanged();
}

void BoxCollider::Fields(FieldVisitor& visitor) {
    Collider::Fields(visitor);
    visitor("center", _center);
    visitor("size", _size);
}

void BoxCollider::ComputeWorldShape(const Transform& transform, ColliderShape& shape) const {
    // Axes from the world rotation and half sizes from the world scale: exact for hierarchies
    // without skew (the same reading as Transform::lossyScale).
    const Quaternion rotation = transform.rotation();
    const Vector3 scale = transform.lossyScale();
    const Vector3 axes[3] = {rotation * Vectors::right, rotation * Vectors::up, rotation * Vectors::forward};
    const Vector3 extents(std::fabs(_size.x * scale.x) * 0.5f, std::fabs(_size.y * scale.y) * 0.5f,
                          std::fabs(_size.z * scale.z) * 0.5f);
    shape = ColliderShape::Box(Mat::MultiplyPoint3x4(transform.localToWorldMatrix(), _center), axes, extents);
}

} // namespace Engine
