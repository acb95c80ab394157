/*
 * Converts a capsule authored in local units into a world-space core segment and radius. The
 * setters store a value and then call MarkShapeChanged, while ComputeWorldShape derives the shape
 * from the stored fields and the transform, writing it to its output argument.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(Engine::CapsuleCollider, "CapsuleCollider");

namespace Engine {

void CapsuleCollider::SetCenter(const Vector3& value) {
    _center = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetLocalRadius(float value) {
    _radius = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    _height = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    MarkShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& visitor) {
    Collider::Fields(visitor);
    visitor("center", _center);
    visitor("radius", _radius);
    visitor("height", _height);
    visitor("direction", _direction);
}

void CapsuleCollider::ComputeWorldShape(const Transform& transform, ColliderShape& shape) const {
    // Fields hands _direction to the visitor without SetDirection's clamp, so it is limited again
    // before indexing scale.
    const int axis = std::clamp(_direction, 0, 2);
    const Vector3 scale = transform.lossyScale();
    const float axisScale = std::fabs(scale[axis]);
    const float sideScale = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    const float radius = std::fabs(_radius) * sideScale;
    // The radius is taken off so that the caps fit within the height. Along y with scale (1, 3,
    // 2), the default radius 0.5 and height 2 give radius 1 and half core 3 - 1 = 2. At zero both
    // end points meet in the middle.
    const float halfCore = std::max(0.0f, std::fabs(_height) * 0.5f * axisScale - radius);

    Vector3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const Vector3 worldAxis = transform.rotation() * localAxis;
    const Vector3 middle = Mat::MultiplyPoint3x4(transform.localToWorldMatrix(), _center);
    shape = ColliderShape::Capsule(middle - worldAxis * halfCore, middle + worldAxis * halfCore, radius);
}

} // namespace Engine
