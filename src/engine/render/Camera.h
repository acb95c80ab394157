#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledList.h"
#include "engine/math/Matrix.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

#include <span>

namespace Engine {

// A perspective camera that covers the whole screen. Its pose is its transform's world position
// and rotation (scale is ignored); it looks along +z with +y up. Its aspect follows the screen.
//
// Spaces: viewport (0, 0) is the bottom-left of the screen and (1, 1) the top-right; screen
// points are the same in pixels. The z of a viewport or screen point is the depth in world units
// in front of the camera, measured along its view axis. Points behind the camera come out
// mirrored with a negative depth; a point in the camera's own plane (depth 0) has no viewport
// position.
class Camera : public Behaviour {
public:
    // The first camera that is enabled on an active object, in the order cameras were enabled;
    // null when there is none.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static std::span<Camera* const> enabledCameras() { return Enabled().members(); }

    // Vertical field of view in degrees.
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // On screens narrower than this aspect (width over height) the view opens up vertically so
    // that it keeps the width it has at this aspect: a tall phone sees as far to the sides as the
    // screens the view was tuned on. 0 keeps the vertical field as it is on every screen.
    float narrowestAspect() const { return _narrowestAspect; }
    void SetNarrowestAspect(float aspect) { _narrowestAspect = aspect; }
    // The vertical field of view, in degrees, the camera draws with on a screen of `aspect`.
    float FieldOfViewAt(float aspect) const;
    float nearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float farClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }

    // Screen width over height (1 while the screen has no height).
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4 projectionMatrix() const;
    // World to the camera's view space (the camera at the origin, looking down +z).
    Matrix4 worldToCameraMatrix() const;
    Matrix4 cameraToWorldMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;
    // From the point on the near plane under the screen or viewport point (its z is ignored),
    // away from the camera.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _narrowestAspect = 0.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;

    int _enabledSlot = -1;

    static EnabledList<Camera>& Enabled();
};

} // namespace Engine
