/*
 * Turns the pose of a camera's object and its lens fields into matrices, and converts points
 * between world, viewport and screen space. Enabled cameras share one list, and its front member
 * serves as the main camera. Each conversion reads the pose and screen size afresh, so a result
 * holds only until either changes. Screen conversions go through viewport space, and rays are
 * built from two unprojected points.
 */
#include "engine/render/Camera.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"

#include <cmath>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Engine::Camera, "Camera");

// The list is built on the first call, so it exists whichever caller comes first.
EnabledList<Camera>& Camera::Enabled() {
    static EnabledList<Camera> cameras(EnabledList<Camera>::Order::EnablingOrder);
    return cameras;
}

// Null while no camera is enabled.
Camera* Camera::main() {
    const std::span<Camera* const> cameras = Enabled().members();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor("_fieldOfView", _fieldOfView);
    visitor("_narrowestAspect", _narrowestAspect);
    visitor("_nearClipPlane", _nearClipPlane);
    visitor("_farClipPlane", _farClipPlane);
}

void Camera::OnEnable() {
    // OnDisable hands the same slot to Remove, which gets no pointer to the camera.
    Enabled().Add(this, _enabledSlot);
}

void Camera::OnDisable() {
    Enabled().Remove(_enabledSlot);
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::aspect() const {
    const int height = Screen::height();
    // A zero height gives 1, avoiding a division by zero.
    return height > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(height) : 1.0f;
}

float Camera::FieldOfViewAt(float aspect) const {
    // Written as negated comparisons so that a NaN aspect also returns the authored field.
    if (!(aspect > 0.0f) || !(aspect < _narrowestAspect)) {
        return _fieldOfView;
    }
    // Same horizontal half-angle as at the narrowest aspect: tan(h) = aspect * tan(v).
    const float halfTangent = Scalar::Tan(_fieldOfView * Scalar::Deg2Rad * 0.5f) * _narrowestAspect / aspect;
    // With a field of 60 degrees and a narrowest aspect of 1, an aspect of 0.5 doubles tan(30) to
    // about 1.155, giving roughly 98 degrees.
    return 2.0f * Scalar::Atan(halfTangent) * Scalar::Rad2Deg;
}

Matrix4 Camera::projectionMatrix() const {
    return Mat::Perspective(FieldOfViewAt(aspect()), aspect(), _nearClipPlane, _farClipPlane);
}

Matrix4 Camera::cameraToWorldMatrix() const {
    const Transform* pose = transform();
    // Scale is fixed at one, so scaling the object doesn't distort the view, in line with the
    // point conversions, which use only position and rotation.
    return Mat::TRS(pose->position(), pose->rotation(), Vectors::one);
}

Matrix4 Camera::worldToCameraMatrix() const {
    return Mat::Inverse(cameraToWorldMatrix());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    const Transform* pose = transform();
    // In view space the projection is x' = x * focal / (aspect * z), y' = y * focal / z.
    const Vector3 view = Quat::Inverse(pose->rotation()) * (worldPoint - pose->position());
    const float focal = 1.0f / Scalar::Tan(FieldOfViewAt(aspect()) * Scalar::Deg2Rad * 0.5f);
    const float x = view.x * focal / (aspect() * view.z);
    const float y = view.y * focal / view.z;
    // Maps -1..1 to 0..1 and keeps the view depth in z. Behind the camera z is negative and x and
    // y come out mirrored, so check its sign first.
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, view.z};
}

// Undoes WorldToViewportPoint. The input z is depth along the view axis, not distance: (0.5, 0.5,
// 10) lands 10 units straight ahead.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    const Transform* pose = transform();
    const float focal = 1.0f / Scalar::Tan(FieldOfViewAt(aspect()) * Scalar::Deg2Rad * 0.5f);
    const float depth = viewportPoint.z;
    const Vector3 view((viewportPoint.x * 2.0f - 1.0f) * aspect() * depth / focal,
                       (viewportPoint.y * 2.0f - 1.0f) * depth / focal, depth);
    return pose->position() + pose->rotation() * view;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewportPoint) const {
    return {viewportPoint.x * static_cast<float>(pixelWidth()),
            viewportPoint.y * static_cast<float>(pixelHeight()), viewportPoint.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screenPoint) const {
    const int width = pixelWidth();
    const int height = pixelHeight();
    // A screen side of zero yields 0 instead of dividing by it.
    return {width > 0 ? screenPoint.x / static_cast<float>(width) : 0.0f,
            height > 0 ? screenPoint.y / static_cast<float>(height) : 0.0f, screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

// The point's z is ignored; the ray starts on the near plane, not at the camera.
Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    const Vector3 position = transform()->position();
    // The direction is taken at depth 1, so that a near plane at 0 still gives one.
    const Vector3 direction = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, 1.0f}) - position;
    const Vector3 onNearPlane = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, _nearClipPlane});
    return Ray(onNearPlane, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

} // namespace Engine
