/*
 * Floats the tube's body on the waves: bob and tilt on the track, a slow tumble in the air, and
 * spin in both. The tube calls UpdateBouyancy as a listener; whether there is a track picks the
 * path, and a change first runs OnAttachToTrack or OnDetachFromTrack, which convert _rotation
 * between track and air axes. Tilt, spin and height are simulated apart and joined when the
 * transform is written. Damage feeds the same velocities and tilt.
 */
#include "game/body/TubeBouyancy.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix.h"
#include "engine/math/Scalar.h"
#include "engine/water/WaterSurface.h"
#include "game/UpdateOrders.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/track/TrackInfo.h"
#include "game/track/WaterUtils.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(Game::TubeBouyancy, "TubeBouyancy");

namespace Game {

using Engine::Quaternion;
using Engine::Vector3;
namespace Quat = Engine::Quat;
namespace Scalar = Engine::Scalar;

namespace {
const Vector3 up{0.0f, 1.0f, 0.0f};
const Vector3 forward{0.0f, 0.0f, 1.0f};
// Degrees per second of the slow tumble in the air.
constexpr float airTumbleRate = 20.0f;
} // namespace

void TubeBouyancy::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_radius", _radius);
    visitor("_axes", _axes);
    visitor("_substeps", _substeps);
    visitor("_gravity", _gravity);
    visitor("_restingHeight", _restingHeight);
    visitor("_drag", _drag);
    visitor("_angularDrag", _angularDrag);
    visitor("_heightOffset", _heightOffset);
    visitor("_waveAdjustmentPercentage", _waveAdjustmentPercentage);
    visitor("_xVelocityToSpinRatio", _xVelocityToSpinRatio);
    visitor("_minimumObstacleSpinRadius", _minimumObstacleSpinRadius);
    visitor("_trackSpinDrag", _trackSpinDrag);
    visitor("_airSpinDrag", _airSpinDrag);
}

// The sample axes and the spring factor are worked out here once, so a later change to _axes,
// _gravity or _restingHeight does not reach them.
void TubeBouyancy::OnCreate() {
    _transform = transform();
    _tube = GetComponentInParent<PlayerCharacterTube>();
    const int axes = std::max(_axes, 0);
    _axisRotations.resize(static_cast<size_t>(axes));
    for (int i = 0; i < axes; ++i) {
        // An axis has two ends, so half a circle covers all directions: 4 axes stand at 0, 45, 90
        // and 135 degrees and give 8 sample points.
        _axisRotations[static_cast<size_t>(i)] = Quat::AngleAxis(static_cast<float>(i) * (180.0f / static_cast<float>(axes)), up);
    }
    _samplePoints.assign(static_cast<size_t>(2 * axes), Vector3(0.0f));
    // With no resting depth there is no spring to tune: AcceleratePoint holds the ends at the water.
    _accelerationFactor = _restingHeight > 0.0f ? _gravity / _restingHeight : 0.0f;
    _rotation = Quat::Identity();
    _spinRotation = Quat::Identity();
    _guid = GetInstanceID();
}

void TubeBouyancy::OnEnable() {
    if (_tube == nullptr) {
        return;
    }
    _tubeLink.Listen(*_tube);
    _tube->AddUpdateListener<&TubeBouyancy::UpdateBouyancy>(this, TubeListenerOrders::buoyancy);
    _tube->AddDamageListener<&TubeBouyancy::OnTubeDamaged>(this, TubeDamageOrders::buoyancy);
}

void TubeBouyancy::OnDisable() {
    _tubeLink.Stop(*this);
}

void TubeBouyancy::OnDestroy() {
    Engine::WaterSurface::ForgetOwner(_guid);
}

void TubeBouyancy::UpdateBouyancy() {
    if (_tube->trackResult().track == nullptr) {
        if (_grounded) {
            _grounded = false;
            OnDetachFromTrack();
        }
        UpdateAirborn();
        return;
    }
    if (!_grounded) {
        _grounded = true;
        OnAttachToTrack();
    }

    const TrackInfo trackInfo = _tube->trackInfo();
    const float deltaTime = Engine::Time::deltaTime();
    if (_substeps >= 1) {
        const float step = deltaTime / static_cast<float>(_substeps);
        for (int i = 0; i < _substeps; ++i) {
            UpdateOnTrack(trackInfo, step);
        }
    }
    // A deflated tube shows three quarters of its tilt and spin and sits lower.
    const float liveliness = Scalar::Lerp(0.75f, 1.0f, _tube->normalizedPressure());
    // Spin runs once a frame, outside the substeps, because UpdateSpinVelocity uses the whole
    // frame's time.
    _angularVelocity.y = UpdateSpinVelocity(_angularVelocity.y);
    _spinRotation = _spinRotation * Quat::AngleAxis(_angularVelocity.y * deltaTime, up);
    // Spin is applied first, about the body's own up axis, then the tilt, then the track's
    // rotation, so the tilt keeps its direction on the track while the tube spins.
    _transform->SetLocalRotation(
        Quat::Lerp(trackInfo.rotation, trackInfo.rotation * _rotation * _spinRotation, liveliness));
    // The tube's centre rides one radius above the surface, so taking the radius off makes
    // _verticalPosition a height above the track.
    _transform->SetLocalPosition(
        trackInfo.rotation * Vector3(0.0f, liveliness * _verticalPosition - _tube->radius(), 0.0f));
}

// Advances bob and tilt by one substep. Each axis acts as a stick with two floating ends: the
// change in their mean height feeds the vertical velocity, the turn of the line between them the
// tilt rate.
void TubeBouyancy::UpdateOnTrack(const TrackInfo& trackInfo, float deltaTime) {
    const float centreHeight = _verticalPosition - _heightOffset;
    const Vector3 centre(trackInfo.trackPosition.x, centreHeight, trackInfo.trackPosition.y);
    const size_t axes = _axisRotations.size();
    for (size_t i = 0; i < axes; ++i) {
        const Quaternion axis = _rotation * _axisRotations[i];
        _samplePoints[2 * i] = centre + axis * Vector3(0.0f, 0.0f, _radius);
        _samplePoints[2 * i + 1] = centre + axis * Vector3(0.0f, 0.0f, -_radius);
    }
    Engine::WaterSurface::RegisterSamplePoints(_guid, _samplePoints, Engine::WaterSampleSet::Full);
    // From here on the y of each point is read as the water's height, so the ends are worked out
    // again below, relative to the centre.
    Engine::WaterSurface::ReadHeights(_guid, _samplePoints);

    Vector3 tiltRate(_angularVelocity.x, 0.0f, _angularVelocity.z);
    const float flattening = WaterUtils::GetWaterInterpolation(trackInfo.rotation * forward);
    const float share = axes > 0 ? 1.0f / static_cast<float>(axes) : 0.0f;
    for (size_t i = 0; i < axes; ++i) {
        const Quaternion axis = _rotation * _axisRotations[i];
        const Vector3 a = axis * Vector3(0.0f, 0.0f, _radius);
        const Vector3 b = axis * Vector3(0.0f, 0.0f, -_radius);
        const float waterA = WaterUtils::GetWaterOffset(_samplePoints[2 * i].y, flattening);
        const float waterB = WaterUtils::GetWaterOffset(_samplePoints[2 * i + 1].y, flattening);
        const Vector3 rawA(a.x, centreHeight + a.y, a.z);
        const Vector3 rawB(b.x, centreHeight + b.y, b.z);
        const Vector3 pulledA(a.x, rawA.y + (waterA - rawA.y) * _waveAdjustmentPercentage, a.z);
        const Vector3 pulledB(b.x, rawB.y + (waterB - rawB.y) * _waveAdjustmentPercentage, b.z);
        const Vector3 movedA = AcceleratePoint(pulledA, waterA, deltaTime);
        const Vector3 movedB = AcceleratePoint(pulledB, waterB, deltaTime);
        // The shift from raw to moved end is taken as a change of speed, not of place, so the turn
        // in degrees is added straight to a rate in degrees per second.
        const Quaternion turn = Quat::FromToRotation(rawB - rawA, movedB - movedA);
        tiltRate += GetAngularVelocityAdjustment(turn) * share;
        _verticalVelocity += share * ((movedA.y + movedB.y) * 0.5f - (rawA.y + rawB.y) * 0.5f);
    }

    const float rate = Engine::Vec::Magnitude(tiltRate);
    if (!Scalar::Approximately(rate, 0.0f)) {
        // Drag grows with the square of the rate and stops at zero without reversing: rate 20,
        // drag 0.05 and a step of 0.02 take off 0.4.
        tiltRate = (tiltRate / rate) * Scalar::MoveTowards(rate, 0.0f, rate * rate * _angularDrag * deltaTime);
    }
    _angularVelocity = Vector3(tiltRate.x, _angularVelocity.y, tiltRate.z);
    _verticalVelocity =
        Scalar::MoveTowards(_verticalVelocity, 0.0f, _verticalVelocity * _verticalVelocity * _drag * deltaTime);
    _rotation = _rotation * Quat::Euler(tiltRate.x * deltaTime, 0.0f, tiltRate.z * deltaTime);
    _verticalPosition += _verticalVelocity * deltaTime;
}

Vector3 TubeBouyancy::AcceleratePoint(const Vector3& point, float waterHeight, float deltaTime) const {
    if (!(_restingHeight > 0.0f)) {
        // A float that sinks no depth into the water is an infinitely stiff one: an end falls as
        // it would, but never below the water; one under it comes up to it.
        return {point.x, std::max(point.y - _gravity * deltaTime, waterHeight), point.z};
    }
    // Only depth below the water lifts. With gravity 10 and a resting height of 0.5 the factor is
    // 20: an end 0.5 deep gets -10, which cancels gravity, and one 1.0 deep gets -20 and rises.
    const float buoyancy = std::min((point.y - waterHeight) * _accelerationFactor, 0.0f);
    return {point.x, point.y - (_gravity + buoyancy) * deltaTime, point.z};
}

// Angles above 180 are read the short way round, so 350 becomes -10. The turn about y is dropped,
// as spin is kept separately.
Vector3 TubeBouyancy::GetAngularVelocityAdjustment(const Quaternion& rotation) {
    const Vector3 euler = Quat::EulerAngles(rotation);
    return {euler.x > 180.0f ? euler.x - 360.0f : euler.x, 0.0f, euler.z > 180.0f ? euler.z - 360.0f : euler.z};
}

float TubeBouyancy::UpdateSpinVelocity(float spinVelocity) const {
    const TrackInfo& trackInfo = _tube->trackInfo();
    const Engine::Matrix4 toTrack =
        Engine::Mat::Inverse(Engine::Mat::TRS(trackInfo.position, trackInfo.rotation, Vector3(1.0f)));
    const Vector3 velocity = _tube->velocity();
    // The last contact decides: the tube rolls along whatever it scrapes, faster round a near one.
    for (const PlayerCharacterTubeContact& contact : _tube->contacts()) {
        const Vector3 local = Engine::Mat::MultiplyPoint3x4(toTrack, contact.position);
        const float lever = std::max(Engine::Vec::Magnitude(local) - contact.radius, _minimumObstacleSpinRadius);
        if (!(lever > 0.0f)) {
            continue; // touching at the tube's own centre line: no lever to roll it round
        }
        // A contact replaces the spin carried so far. Forward speed 10 with a lever of 2 gives
        // about 143 degrees per second, positive for a contact at x of zero or more.
        spinVelocity = velocity.z / (lever * 6.2831855f) * 180.0f * (local.x >= 0.0f ? 1.0f : -1.0f);
    }
    spinVelocity += velocity.x * _xVelocityToSpinRatio * Engine::Time::deltaTime();
    return DragSpinVelocity(spinVelocity, _trackSpinDrag);
}

float TubeBouyancy::DragSpinVelocity(float spinVelocity, float drag) {
    return Scalar::MoveTowards(spinVelocity, 0.0f, spinVelocity * drag * spinVelocity * Engine::Time::deltaTime());
}

// Spin carries on into the air while the tilt rate is dropped. The track info still holds the
// frame last ridden, since leaving the track resets the track result alone.
void TubeBouyancy::OnDetachFromTrack() {
    _angularVelocity = Vector3(0.0f, _angularVelocity.y, 0.0f);
    _verticalVelocity = 0.0f;
    _rotationAxis = Vector3(1.0f, 0.0f, 0.0f);
    // No track rotation applies in the air: the tilt becomes the whole orientation.
    _rotation = _tube->trackInfo().rotation * _rotation;
    _verticalPosition = _heightOffset;
}

void TubeBouyancy::UpdateAirborn() {
    const float deltaTime = Engine::Time::deltaTime();
    _angularVelocity.y = DragSpinVelocity(_angularVelocity.y, _airSpinDrag);
    _rotation = _rotation * Quat::AngleAxis(airTumbleRate * deltaTime, _rotationAxis);
    _spinRotation = _spinRotation * Quat::AngleAxis(_angularVelocity.y * deltaTime, up);
    _transform->SetLocalRotation(_rotation * _spinRotation);
    // Stored each airborne frame, so the tube's fall speed becomes the body's first bob on
    // landing.
    _verticalVelocity = _tube->velocity().y;
}

void TubeBouyancy::OnAttachToTrack() {
    _rotation = Quat::Inverse(_tube->trackInfo().rotation) * _rotation;
    const Vector3 euler = Quat::EulerAngles(_rotation);
    // The heading part of the orientation moves into the spin.
    _spinRotation = _spinRotation * Quat::AngleAxis(euler.y, up);
    // Only pitch and roll stay as tilt, since the on-track step turns it about x and z alone.
    _rotation = Quat::Euler(euler.x, 0.0f, euler.z);
}

// The axis is that of a push along `direction` at the hit point: pushing up on the +x side turns
// the body about z. The tilt jumps by the angle at once, and its x and z parts also join the tilt
// rate, so the swing goes on.
void TubeBouyancy::OnTubeDamaged(const Vector3& position, const Vector3& direction, float verticalForce,
                                 float angularForce) {
    const Vector3 axis =
        Engine::Vec::Cross(Engine::Vec::Normalize(position - _transform->position()), direction);
    _verticalVelocity += verticalForce;
    const Quaternion hit = Quat::AngleAxis(angularForce, axis);
    _angularVelocity += GetAngularVelocityAdjustment(hit);
    _rotation = _rotation * hit;
}

} // namespace Game
