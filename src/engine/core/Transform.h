#pragma once

#include "engine/core/Component.h"
#include "engine/core/TransformWatcher.h"
#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <string_view>
#include <vector>

namespace Engine {

class Scene;

enum class Space { World, Self };

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// The world matrix (and its inverse) is cached and recomputed only after a change of this
// transform or one of its ancestors, so repeated world queries in a frame cost a lookup.
class Transform : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& value);
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 position() const;
    Quaternion rotation() const;
    // The world scale read off the world matrix with the world rotation taken out; exact for
    // hierarchies without skew.
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const;
    Vector3 up() const;
    Vector3 right() const;

    // Euler angles in degrees, each in [0, 360) when read.
    Vector3 eulerAngles() const;
    Vector3 localEulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetLocalEulerAngles(const Vector3& degrees);

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    // Turns by Euler angles (z, then x, then y), about this transform's axes or the world's.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    // Turns by `degrees` about `axis`, given in this transform's axes (Self) or the world's.
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);

    // Turns so that forward points at the target and up is as close to worldUp as it allows.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vectors::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vectors::up);

    Transform* parent() const { return _parent; }
    // With keepWorldPose the world pose is kept; otherwise the local pose is.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children[static_cast<std::size_t>(index)]; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    // True for this transform and its descendants.
    bool IsChildOf(const Transform* ancestor) const;
    // A descendant by name or by a '/'-separated path of names below this transform.
    Transform* Find(std::string_view path) const;

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    const Matrix4& localToWorldMatrix() const;
    const Matrix4& worldToLocalMatrix() const;

    // Watchers hear when the world pose may have changed (see TransformWatcher). A watcher is
    // removed before it goes away; the transform does not own it.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

protected:
    Transform() = default;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Internal::Lifecycle;

    void MarkDirty();
    void Refresh() const;
    // Leaves the parent's children (or the scene's roots).
    void DetachFromParent();
    void RefreshActive(bool parentActive);
    void AssignScene(Scene* scene);

    Vector3 _localPosition{0.0f, 0.0f, 0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    TransformWatcher* _watchers = nullptr;

    mutable Matrix4 _localToWorld{1.0f};
    mutable Matrix4 _worldToLocal{1.0f};
    mutable Quaternion _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _dirty = false;
    mutable bool _inverseDirty = false;
};

} // namespace Engine
