/*
 * Holds a sphere's authored centre and radius and turns them into the world shape the collider
 * reports; both setters flag the shape as changed once the new value is stored.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(Engine::SphereCollider, "SphereCollider");

namespace Engine {

void SphereCollider::SetCenter(const Vector3& value) {
    _center = value;
    MarkShapeChanged();
}

void SphereCollider::SetLocalRadius(float value) {
    _radius = value;
    MarkShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& visitor) {
    Collider::Fields(visitor);
    visitor("center", _center);
    visitor("radius", _radius);
}

void SphereCollider::ComputeWorldShape(const Transform& transform, ColliderShape& shape) const {
    const Vector3 scale = transform.lossyScale();
    // Absolute values keep a mirrored object's radius positive: scale (1, -3, 2) with an authored
    // radius of 0.5 gives 1.5.
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    shape = ColliderShape::Sphere(Mat::MultiplyPoint3x4(transform.localToWorldMatrix(), _center),
                                  std::fabs(_radius) * largest);
}

} // namespace Engine
