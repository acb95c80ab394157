#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A capsule around `center` (in the object's local frame) whose axis is the local x, y or z
// axis (`direction` 0, 1 or 2). `height` is the full length, caps included; a height below
// twice the radius makes a sphere.
//
// In world space the height scales with the object's scale along the axis and the radius with
// the larger of the other two scale axes. As on the sphere, `radius()` is that world radius and
// `localRadius()` the authored one.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& value);
    float localRadius() const { return _radius; }
    void SetLocalRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    int direction() const { return _direction; }
    void SetDirection(int axis);

    float radius() const { return worldShape().radius; }
    // The end points of the capsule's core segment in world space.
    Vector3 worldPoint0() const { return worldShape().point0; }
    Vector3 worldPoint1() const { return worldShape().point1; }

    void Fields(FieldVisitor& visitor) override;

protected:
    void ComputeWorldShape(const Transform& transform, ColliderShape& shape) const override;

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace Engine
