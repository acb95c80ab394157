#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` around `center`, both in the object's local frame: in world space an
// oriented box that turns with the object's world rotation and stretches with its world scale.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& value);
    Vector3 size() const { return _size; }
    void SetSize(const Vector3& value);

    void Fields(FieldVisitor& visitor) override;

protected:
    void ComputeWorldShape(const Transform& transform, ColliderShape& shape) const override;

private:
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
};

} // namespace Engine
