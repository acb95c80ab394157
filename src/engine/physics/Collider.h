#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TransformWatcher.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix.h"
#include "engine/physics/ColliderShape.h"

namespace Engine {

namespace Internal {
class PhysicsWorld;
}

// The base of the shapes that take part in physics: trigger contacts (see Physics.h) and
// overlap queries. A collider takes part while it is enabled and its object is active in the
// hierarchy of a running scene. Shapes are authored in their object's local frame and follow
// its transform; the world shape is recomputed only when the object's world matrix (or the
// shape) has changed since it was last read.
//
// There are no rigid bodies: colliders do not push each other. A pair of colliders on two
// different objects, at least one of them a trigger, reports trigger contacts while the shapes
// overlap; colliders of the same object never pair.
class Collider : public Behaviour, private TransformWatcher {
public:
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);

    // The shape in world space as the object stands now.
    const ColliderShape& worldShape() const;
    // The world-space axis-aligned bounds of that shape.
    Bounds bounds() const;

    void Fields(FieldVisitor& visitor) override;

protected:
    Collider() = default;

    // Fills `shape` from the authored shape and the object's transform.
    virtual void ComputeWorldShape(const Transform& transform, ColliderShape& shape) const = 0;
    // Setters of derived shapes call this so the next read recomputes the world shape.
    void MarkShapeChanged();

private:
    friend class Internal::PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    void OnLayerChanged() override;
    // Recomputes the world shape if the object or the shape changed since it was last read.
    void UpdateWorldShape() const;

    bool _isTrigger = false;
    // Index in the physics world while taking part; -1 otherwise.
    int _worldIndex = -1;
    mutable bool _shapeStale = true;
    // The shape was recomputed since the physics world last looked at it.
    mutable bool _shapeUnseen = true;
    mutable Matrix4 _shapeMatrix{1.0f};
    mutable ColliderShape _shape;
};

} // namespace Engine
