#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A sphere around `center` (in the object's local frame).
//
// `radius()` is the radius in world space: the authored radius times the largest absolute axis
// of the object's world scale, so that a scaled obstacle reports the size it really has. The
// authored value is `localRadius()`.
class SphereCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& value);
    float localRadius() const { return _radius; }
    void SetLocalRadius(float value);

    float radius() const { return worldShape().radius; }
    Vector3 worldCenter() const { return worldShape().center; }

    void Fields(FieldVisitor& visitor) override;

protected:
    void ComputeWorldShape(const Transform& transform, ColliderShape& shape) const override;

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
};

} // namespace Engine
