/*
 * Keeps each transform's local pose as the source of truth and its world pose as a cache filled on
 * demand. Setters write local fields and call MarkDirty, which flags the subtree and tells
 * watchers; world queries call Refresh, which recomputes from the nearest clean ancestor down.
 * World-space setters first convert their value into the parent's space. SetParent relinks the
 * hierarchy and then brings pose, scene, active state and lifecycle up to date, in that order.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace Engine {
namespace {

// Scaling the rotation's columns equals multiplying by a scale matrix on the right, so a point is
// scaled, then rotated, then moved. With scale 2, no rotation and position (5, 0, 0), the point
// (1, 0, 0) lands on (7, 0, 0).
Matrix4 ComposeTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

// A parent flattened to zero on an axis gives the child a local scale of 0 there instead of an
// infinity or NaN.
float SafeDivide(float value, float by) {
    return by != 0.0f ? value / by : 0.0f;
}

} // namespace

void Transform::MarkDirty() {
    // A dirty transform's descendants are dirty already: a world matrix is only recomputed
    // after its parent's, so the walk can stop at the first dirty node.
    if (_dirty) {
        return;
    }
    // Set before the watchers run: one that reads this pose makes Refresh recompute it and clear
    // the flag, so the next change is announced again.
    _dirty = true;
    // The next link is read after the call, so a watcher has to stay in the list while it is being
    // told; RemoveWatcher clears that link, which would end the walk early.
    for (TransformWatcher* watcher = _watchers; watcher != nullptr; watcher = watcher->_nextWatcher) {
        watcher->OnTransformChanged();
    }
    for (Transform* child : _children) {
        child->MarkDirty();
    }
}

// Recursion climbs until it meets a clean node. A clean node's ancestors must be clean too,
// otherwise the early return would hand out a stale matrix.
void Transform::Refresh() const {
    if (!_dirty) {
        return;
    }
    if (_parent != nullptr) {
        _parent->Refresh();
        _localToWorld = _parent->_localToWorld * ComposeTRS(_localPosition, _localRotation, _localScale);
        // The rotation is multiplied up separately because the matrix has scale mixed into it;
        // lossyScale needs the pure rotation to separate the two.
        _rotation = _parent->_rotation * _localRotation;
    } else {
        _localToWorld = ComposeTRS(_localPosition, _localRotation, _localScale);
        _rotation = _localRotation;
    }
    _dirty = false;
    // The inverse is only flagged here and computed when worldToLocalMatrix is asked for it, so
    // position and rotation queries don't pay for it.
    _inverseDirty = true;
}

void Transform::SetLocalPosition(const Vector3& value) {
    _localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    _localRotation = value;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& value) {
    _localScale = value;
    MarkDirty();
}

// Both fields are set before the single MarkDirty, so a watcher that reads the pose when told sees
// the new position and rotation together.
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    _localPosition = position;
    _localRotation = rotation;
    MarkDirty();
}

Vector3 Transform::position() const {
    Refresh();
    return Vector3(_localToWorld[3]);
}

Quaternion Transform::rotation() const {
    Refresh();
    return _rotation;
}

Vector3 Transform::lossyScale() const {
    Refresh();
    // Undoing the world rotation leaves the scale on the diagonal: a parent scaled by 2 with a
    // child scaled by 3 reads 6. Under skew there are off-diagonal terms as well, and these are
    // dropped.
    const glm::mat3 scaled = glm::mat3_cast(glm::inverse(_rotation)) * glm::mat3(_localToWorld);
    return {scaled[0][0], scaled[1][1], scaled[2][2]};
}

void Transform::SetPosition(const Vector3& value) {
    // A parent at (10, 0, 0) with scale 2 turns the world position (14, 0, 0) into the local
    // position (2, 0, 0).
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(value) : value;
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& value) {
    // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
    // products don't commute.
    _localRotation = _parent != nullptr ? glm::inverse(_parent->rotation()) * value : value;
    MarkDirty();
}

// Marks dirty twice, so a watcher that reads the pose after the first change is told again after
// the second.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::forward() const {
    return rotation() * Vector3(0.0f, 0.0f, 1.0f);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0.0f, 1.0f, 0.0f);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1.0f, 0.0f, 0.0f);
}

Vector3 Transform::eulerAngles() const {
    return Quat::EulerAngles(rotation());
}

Vector3 Transform::localEulerAngles() const {
    return Quat::EulerAngles(_localRotation);
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quat::Euler(degrees));
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Quat::Euler(degrees));
}

// Multiplying on the right turns about the transform's own axes, on the left about the world's.
// The Self case therefore needs only the local rotation, while the World case goes through the
// world rotation and back.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion turn = Quat::Euler(eulers);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // Looking at one's own position leaves the rotation as it is.
    if (direction.x * direction.x + direction.y * direction.y + direction.z * direction.z < 1e-10f) {
        return;
    }
    SetRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // A Self translation is rotated but not scaled: (0, 0, 1) moves one world unit along forward
    // even when the scale is 5.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // Checked before the division below, so a zero axis leaves the rotation unchanged.
    if (length < 1e-5f) {
        return;
    }
    const Quaternion turn = Quat::AngleAxis(degrees, axis / length);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

// Unlinks only: the pose, the dirty flag and the object's scene pointer stay as they were, and
// SetParent settles them afterwards. An object with neither parent nor scene is left alone.
void Transform::DetachFromParent() {
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    } else if (Scene* scene = sceneObject()->scene()) {
        scene->RemoveRoot(sceneObject());
    }
}

// The combined state is handed down, so under an inactive parent an object that is itself active
// still becomes inactive in the hierarchy, and so do its descendants.
void Transform::RefreshActive(bool parentActive) {
    SceneObject* object = sceneObject();
    object->_activeInHierarchy = object->_activeSelf && parentActive;
    for (Transform* child : _children) {
        child->RefreshActive(object->_activeInHierarchy);
    }
}

void Transform::AssignScene(Scene* scene) {
    sceneObject()->_scene = scene;
    for (Transform* child : _children) {
        child->AssignScene(scene);
    }
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == _parent) {
        return;
    }
    // IsChildOf counts the transform itself, so this also refuses self-parenting. A cycle would
    // make root, IsChildOf and the recursive walks run without end.
    if (parent != nullptr && parent->IsChildOf(this)) {
        Log::Warning("SetParent refused: '" + sceneObject()->name +
                     "' cannot become a child of itself or of "
                     "its own descendant");
        return;
    }
    SceneObject* object = sceneObject();
    // Liveness and world pose are read before any link changes; afterwards they would be worked
    // out through the new parent.
    const bool wasLive = Internal::Lifecycle::Live(object);
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    // An object that loses its parent stays in its present scene as a root; otherwise it takes the
    // new parent's scene.
    Scene* scene = parent != nullptr ? parent->sceneObject()->scene() : object->scene();

    // Has to come before AssignScene, since a root is removed from the list of the scene it still
    // points to.
    DetachFromParent();
    if (parent != nullptr) {
        _parent = parent;
        parent->_children.push_back(this);
        if (scene != object->scene()) {
            AssignScene(scene);
        }
    } else if (scene != nullptr) {
        scene->AddRoot(object);
    }

    // The local fields are written directly, not through the setters, so watchers hear of the
    // whole move once, from the MarkDirty below. A world scale of 6 under a parent scale of 2
    // becomes a local scale of 3.
    if (keepWorldPose) {
        if (parent != nullptr) {
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = glm::inverse(parent->rotation()) * worldRotation;
            const Vector3 parentScale = parent->lossyScale();
            _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                           SafeDivide(worldScale.z, parentScale.z)};
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // MarkDirty stops at a dirty node, so the flag is cleared to make sure the walk covers the
    // subtree: its world pose depends on the new parent even if no local value changed.
    _dirty = false;
    MarkDirty();

    // A root counts as having an active parent. Lifecycle is told last, with links, scene, pose
    // and active flags in place, and only if liveness really changed.
    RefreshActive(parent == nullptr || parent->sceneObject()->activeInHierarchy());
    const bool nowLive = Internal::Lifecycle::Live(object);
    if (nowLive && !wasLive) {
        Internal::Lifecycle::Activated(object);
    } else if (wasLive && !nowLive) {
        Internal::Lifecycle::Deactivated(object);
    }
}

// A linear search among the parent's children or the scene's roots; an object with neither gives
// 0.
int Transform::GetSiblingIndex() const {
    if (_parent != nullptr) {
        const auto& siblings = _parent->_children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    if (Scene* scene = sceneObject()->scene()) {
        const auto& roots = scene->rootObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), sceneObject()) - roots.begin());
    }
    return 0;
}

// The index counts positions after this transform has been taken out: moving A to 1 in A, B, C
// gives B, A, C. Out-of-range values clamp to the ends. Order doesn't affect the pose, so nothing
// is marked dirty.
void Transform::SetSiblingIndex(int index) {
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        const int at = std::clamp(index, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + at, this);
    } else if (Scene* scene = sceneObject()->scene()) {
        auto& roots = scene->_roots;
        roots.erase(std::find(roots.begin(), roots.end(), sceneObject()));
        const int at = std::clamp(index, 0, static_cast<int>(roots.size()));
        roots.insert(roots.begin() + at, sceneObject());
    }
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to become the end of the list.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::root() const {
    const Transform* transform = this;
    while (transform->_parent != nullptr) {
        transform = transform->_parent;
    }
    return const_cast<Transform*>(transform);
}

// A null ancestor gives false, because the loop ends before null is compared.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* transform = this; transform != nullptr; transform = transform->_parent) {
        if (transform == ancestor) {
            return true;
        }
    }
    return false;
}

// Each name is matched against direct children only, and the first match in sibling order is taken
// without backtracking: if two children are called A and only the second has a child B, "A/B"
// finds nothing. A trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* found = nullptr;
        for (const Transform* child : current->_children) {
            if (child->sceneObject()->name == name) {
                found = child;
                break;
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        current = found;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // Only an empty path leaves current at the start, and that counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// The reference is to the cache, so its contents change when a later query refreshes it; copy it
// to keep an old pose.
const Matrix4& Transform::localToWorldMatrix() const {
    Refresh();
    return _localToWorld;
}

// The link lives in the watcher itself, so a watcher can be in just one transform's list at a
// time, and only once. The newest is told first.
void Transform::AddWatcher(TransformWatcher& watcher) {
    watcher._nextWatcher = _watchers;
    _watchers = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // Walking the links rather than the nodes lets the head be removed like any other entry; an
    // unlisted watcher changes nothing.
    for (TransformWatcher** link = &_watchers; *link != nullptr; link = &(*link)->_nextWatcher) {
        if (*link == &watcher) {
            *link = watcher._nextWatcher;
            watcher._nextWatcher = nullptr;
            return;
        }
    }
}

const Matrix4& Transform::worldToLocalMatrix() const {
    // Must run before the check, as it is Refresh that flags the inverse as stale.
    Refresh();
    if (_inverseDirty) {
        _worldToLocal = glm::inverse(_localToWorld);
        _inverseDirty = false;
    }
    return _worldToLocal;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    // A w of 1 lets the matrix's translation column apply; TransformVector passes 0 to leave it
    // out.
    return Vector3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return Vector3(localToWorldMatrix() * glm::vec4(vector, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(vector, 0.0f));
}

} // namespace Engine
