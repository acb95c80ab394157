/*
 * Rebuilds the tube's mesh each frame from the vertices and normals copied at creation, so no
 * vertex change carries over. Two shapes are worked out side by side: a round one that heals swell
 * and contacts squash, bulge and clamp, and a deflated one laid on the water and clamped by the
 * same contacts. Pressure blends the two before the result goes to the mesh. Water results answer
 * an earlier registration of sample points, so a deflated frame on the track gets its heights
 * before it registers its own points.
 */
#include "game/body/TubeDisplacement.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/water/WaterSurface.h"
#include "game/UpdateOrders.h"
#include "game/body/BodyTrackFrame.h"
#include "game/track/TrackInfo.h"
#include "game/track/WaterUtils.h"
#include "game/tube/PlayerCharacterTube.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(Game::TubeDisplacement, "TubeDisplacement");

namespace Game {

using Engine::Quaternion;
using Engine::Vector3;
namespace Mat = Engine::Mat;
namespace Quat = Engine::Quat;
namespace Scalar = Engine::Scalar;
namespace Vec = Engine::Vec;

namespace {
const Vector3 up{0.0f, 1.0f, 0.0f};
// The deflated shape sinks this fast after death, in metres per second.
constexpr float deadSinkSpeed = 10.0f;
// The strongest squash a contact gives: a contact plane at or behind the far side of the body
// would otherwise ask for a zero or negative scale.
constexpr float minimumSquash = 0.1f;
} // namespace

void TubeDisplacement::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_radius", _radius);
    visitor("_height", _height);
    visitor("_volumeScale", _volumeScale);
    visitor("_displacementScaleFactor", _displacementScaleFactor);
    visitor("_minContactRadius", _minContactRadius);
    visitor("_deflationScale", _deflationScale);
    visitor("_deflationDepthAlive", _deflationDepthAlive);
    visitor("_deflationDepthDead", _deflationDepthDead);
    visitor("_healInflationDuration", _healInflationDuration);
    visitor("_healInflationAmount", _healInflationAmount);
}

void TubeDisplacement::OnCreate() {
    _transform = transform();
    _tube = GetComponentInParent<PlayerCharacterTube>();
    if (auto* filter = GetComponent<Engine::MeshFilter>()) {
        _mesh = filter->mesh();
    }
    if (_mesh != nullptr) {
        _originalVertices = _mesh->vertices();
        _originalNormals = _mesh->normals();
        // Padding with up gives every vertex a normal, so later loops can index both arrays with
        // one counter.
        _originalNormals.resize(_originalVertices.size(), up);
    }
    const size_t count = _originalVertices.size();
    _vertices = _originalVertices;
    _normals = _originalNormals;
    _deflatedVertices.assign(count, Vector3(0.0f));
    _deflatedNormals.assign(count, up);
    _sampleInputPoints.assign(count, Vector3(0.0f));
    _skippedSamplePoints.assign(count, Vector3(0.0f));
    _sampleOutputPoints.assign(count, Vector3(0.0f));
    _sampleOutputNormals.assign(count, up);
    _contactDistances.assign(count, 0.0f);
    // The factors squeeze the height by s and widen the other axes by sqrt(1/s), a product of 1.
    // With s = 0.5 the offset is (0.414, -0.5, 0.414): a side vertex moves out by 0.414, a top
    // vertex down by 0.5. The scale must be above zero, and changing it after creation has no
    // effect here.
    const float s = _deflationScale;
    const float widen = std::sqrt(1.0f / s) - 1.0f;
    _deflationOffset = Vector3(widen, s - 1.0f, widen);
    _restingDeflatedNormals.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // For a scale below 1 the offset points inwards in y, so the sign is turned back below to
        // keep the bent normal facing out.
        const Vector3 offset = _originalNormals[i] * _deflationOffset;
        // An undeformed shape keeps its own normals.
        const Vector3 bent = Vec::Normalize(Vector3(offset.x, -offset.y, offset.z));
        _restingDeflatedNormals[i] = bent == Vector3(0.0f) ? _originalNormals[i] : bent;
    }
    _deflationDepth = _deflationDepthAlive;
    _guid = GetInstanceID();
    // The first registration may come late in a run (at the first loss of pressure).
    Engine::WaterSurface::ReserveSamplePoints(_guid, count);
}

void TubeDisplacement::OnEnable() {
    if (_tube == nullptr) {
        return;
    }
    _tubeLink.Listen(*_tube);
    _tube->AddUpdateListener<&TubeDisplacement::UpdateDisplacement>(this, TubeListenerOrders::displacement);
    _tube->onHealed.Subscribe<&TubeDisplacement::OnTubeHealed>(this);
}

void TubeDisplacement::OnDisable() {
    // The heal subscription is undone through the tube the link still holds, before the link is
    // stopped.
    if (PlayerCharacterTube* tube = _tubeLink.tube()) {
        tube->onHealed.Unsubscribe<&TubeDisplacement::OnTubeHealed>(this);
    }
    _tubeLink.Stop(*this);
}

void TubeDisplacement::OnDestroy() {
    Engine::WaterSurface::ForgetOwner(_guid);
}

void TubeDisplacement::OnTubeHealed() {
    // A heal during a running swell restarts it at full size instead of adding a second one.
    _healInflationTime = Engine::Time::time() + _healInflationDuration;
}

void TubeDisplacement::UpdateDisplacement() {
    if (_mesh == nullptr) {
        return;
    }
    const float now = Engine::Time::time();
    std::copy(_originalVertices.begin(), _originalVertices.end(), _vertices.begin());
    std::copy(_originalNormals.begin(), _originalNormals.end(), _normals.begin());

    if (_healInflationTime > now && _healInflationDuration > 0.0f) {
        // f falls from 1 to 0 and is squared, so the swell fades fast at first, then gently: with
        // the default 0.5 s and 0.1, a quarter second after the heal f is 0.5 and the swell 0.025.
        const float f = (_healInflationTime - now) / _healInflationDuration;
        const float swell = _healInflationAmount * f * f;
        for (size_t i = 0; i < _vertices.size(); ++i) {
            _vertices[i] += _normals[i] * swell;
        }
    }

    // The pressure is final for the frame: the tube's state ran before its listeners.
    const bool deflationShown = Scalar::Lerp(0.3f, 1.0f, _tube->normalizedPressure()) < 1.0f;
    // Runs at full pressure too, so the depth is current when the deflated shape appears, and
    // before UpdateDeflatedVertices, which adds it to the vertices.
    UpdateDeflationDepth();
    if (deflationShown) {
        UpdateDeflatedVertices();
    } else {
        RememberSkippedSamples();
    }

    const auto& tubeContacts = _tube->contacts();
    const int count = std::min(maxContacts, static_cast<int>(tubeContacts.size()));
    for (int i = 0; i < count; ++i) {
        const PlayerCharacterTubeContact& world = tubeContacts[static_cast<size_t>(i)];
        PlayerCharacterTubeContact& local = _contacts[static_cast<size_t>(i)];
        local.normal = _transform->InverseTransformDirection(world.normal);
        const Vector3 point = _transform->InverseTransformPoint(world.position);
        const float distance = Vec::Magnitude(point);
        // A contact at the centre is pushed out against its normal.
        const Vector3 direction = distance > 0.0f ? point / distance : -local.normal;
        // Keeps the contact's near surface at least _minContactRadius from the centre: with the
        // default 0.3, a sphere of radius 0.2 found 0.4 away is moved out to 0.5.
        local.position = direction * std::max(distance, _minContactRadius + world.radius);
        local.radius = world.radius;
    }
    // The passes cannot be merged: scaling rewrites the vertices from the originals and would
    // erase an earlier bulge, and clamping comes last because a bulge can push vertices into a
    // contact.
    for (int i = 0; i < count; ++i) {
        ScaleForContact(_contacts[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < count; ++i) {
        DeformForContact(_contacts[static_cast<size_t>(i)], _vertices, _originalNormals, _volumeScale);
    }
    for (int i = 0; i < count; ++i) {
        ClampVerticesForContact(_contacts[static_cast<size_t>(i)], _vertices, _normals);
        if (deflationShown) {
            ClampVerticesForContact(_contacts[static_cast<size_t>(i)], _deflatedVertices, _deflatedNormals);
        }
    }

    if (deflationShown) {
        InterpolateDeflation();
    }
    _mesh->SetVertices(_vertices);
    _mesh->SetNormals(_normals);
    _mesh->RecalculateBounds();
}

// Squashes the body along the contact normal with its far side fixed, and widens it across to keep
// the volume. With radius 0.5 and the contact surface 0.3 from the centre, squash is (0.5 + 0.3) /
// 1.0 = 0.8 and across about 1.118. The displacement factor then applies a part of this, half by
// default. Each call starts from the original shape, so squashes do not compound.
void TubeDisplacement::ScaleForContact(const PlayerCharacterTubeContact& contact) {
    const Vector3 n = contact.normal;
    const Engine::Plane plane(n, contact.position + n * contact.radius);
    const Vector3 pivot = n * _radius;
    const Quaternion orientation = Quat::LookRotation(-n, up);
    const float distance = plane.GetDistanceToPoint(Vector3(0.0f));
    const float squash = std::clamp((_radius + distance) / (2.0f * _radius), minimumSquash, 1.0f);
    const float across = std::sqrt(1.0f / squash);
    // Read from the right: into a frame at the pivot whose z axis points along -n towards the
    // contact, scaled there, then back to mesh space.
    const Engine::Matrix4 m = Mat::TRS(pivot, orientation, Vector3(across, across, squash)) *
                                Mat::Inverse(Mat::TRS(pivot, orientation, Vector3(1.0f)));
    for (size_t i = 0; i < _vertices.size(); ++i) {
        _vertices[i] = Vec::Lerp(_originalVertices[i], Mat::MultiplyPoint3x4(m, _originalVertices[i]),
                                 _displacementScaleFactor);
        _normals[i] = Vec::Normalize(Vec::Lerp(_originalNormals[i], Mat::MultiplyVector(m, _originalNormals[i]),
                                               _displacementScaleFactor));
    }
}

// The result is negative inside a sphere or behind a wall, which DeformForContact counts as
// penetration.
float TubeDisplacement::GetDistanceToContact(const PlayerCharacterTubeContact& contact,
                                             const Engine::Plane& surfacePlane, const Vector3& position) {
    if (contact.radius > 0.0f) {
        return Vec::Distance(contact.position, position) - contact.radius;
    }
    return surfacePlane.GetDistanceToPoint(position);
}

void TubeDisplacement::DeformForContact(const PlayerCharacterTubeContact& contact, std::vector<Vector3>& vertices,
                                        const std::vector<Vector3>& normals, float volumeScale) {
    const Engine::Plane plane(contact.normal, contact.position);
    float penetration = 0.0f;
    float farthest = 0.0f;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float d = GetDistanceToContact(contact, plane, vertices[i]);
        _contactDistances[i] = d;
        if (d < 0.0f) {
            penetration -= d;
        } else if (d > farthest) {
            farthest = d;
        }
    }
    if (penetration <= 0.0f || farthest <= 0.0f) {
        return; // nothing pushed in, or nowhere outside to push it to
    }
    const float volume = penetration * volumeScale;
    float weights = 0.0f;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float d = _contactDistances[i];
        if (d > 0.0f) {
            const float w = 1.0f - d / farthest;
            weights += w * w;
        }
    }
    // Reached when the outside vertices are all at the farthest distance and weigh nothing; going
    // on would divide by zero.
    if (weights <= 0.0f) {
        return;
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Inside vertices have negative distances and would weigh more than 1, so they are capped.
        // They move too, though weights does not count them; the later clamp puts those still
        // inside onto the surface.
        const float w = std::min(1.0f - _contactDistances[i] / farthest, 1.0f);
        vertices[i] += normals[i] * (volume * w * w / weights);
    }
}

void TubeDisplacement::ClampVerticesForContact(const PlayerCharacterTubeContact& contact,
                                               std::vector<Vector3>& vertices, std::vector<Vector3>& normals) {
    if (contact.radius > 0.0f) {
        const Vector3 facing = Vec::Normalize(contact.normal);
        const Vector3 towardsTube = facing == Vector3(0.0f) ? up : facing;
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vector3 offset = vertices[i] - contact.position;
            const float distance = Vec::Magnitude(offset);
            if (distance < contact.radius) {
                // A vertex at the very centre has no way out of its own: it leaves towards the
                // tube, the way the contact faces.
                const Vector3 outward = distance > 0.0f ? offset / distance : towardsTube;
                vertices[i] = contact.position + outward * contact.radius;
                normals[i] = -outward;
            }
        }
        return;
    }
    const Engine::Plane plane(contact.normal, contact.position);
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (plane.GetDistanceToPoint(vertices[i]) < 0.0f) {
            vertices[i] = plane.ClosestPointOnPlane(vertices[i]);
            normals[i] = -plane.normal;
        }
    }
}

void TubeDisplacement::UpdateDeflationDepth() {
    if (_tube->dead()) {
        // Only moves down, so the dead depth must lie below the alive one. With the defaults and
        // 0.02 s frames the depth goes from 0 to -0.2, then stops at -0.3.
        _deflationDepth = std::max(_deflationDepth - deadSinkSpeed * Engine::Time::deltaTime(), _deflationDepthDead);
    } else {
        _deflationDepth = _deflationDepthAlive;
    }
}

// Depends only on the given time and on data fixed at creation, which lets UpdateDeflatedVertices
// rebuild the shape of an earlier frame. The deflation depth is left out, so the water is sampled
// at the shape before it sinks.
void TubeDisplacement::RestingDeflatedShape(float time, std::vector<Vector3>& vertices) const {
    for (size_t i = 0; i < _originalVertices.size(); ++i) {
        const Vector3& v = _originalVertices[i];
        // A slow wobble that only ever lowers a vertex.
        const float ripple =
            Scalar::Lerp(0.0f, -0.2f, Engine::Scalar::Sin(3.0f * v.x + 0.6f * time) * Engine::Scalar::Sin(2.0f * v.z + 0.4f * time));
        vertices[i] = Vector3(v.x, v.y + ripple, v.z) + _originalNormals[i] * _deflationOffset;
    }
}

void TubeDisplacement::RememberSkippedSamples() {
    if (!_tube->onTrack()) {
        return; // no registration to skip: the owner's results stay as they are
    }
    // Each full-pressure frame on the track overwrites the last record, so only the newest is made
    // up; it stays pending while the tube is off the track.
    _skippedSamples.pending = true;
    _skippedSamples.time = Engine::Time::time();
    _skippedSamples.toTrack = BodyTrackFrame::At(_tube->trackInfo(), *_transform).toTrack;
    _skippedSamples.waves = Engine::WaterSurface::waves();
    _skippedSamples.waves.SetTime(Engine::WaterSurface::SampleTime());
}

void TubeDisplacement::UpdateDeflatedVertices() {
    RestingDeflatedShape(Engine::Time::time(), _deflatedVertices);
    std::copy(_restingDeflatedNormals.begin(), _restingDeflatedNormals.end(), _deflatedNormals.begin());
    // Off the track the shape stays at rest, with neither depth nor water applied.
    if (!_tube->onTrack()) {
        return;
    }

    // Where the mesh lies in track coordinates: lateral offset and distance from the tube's track
    // point, height above the surface there.
    const TrackInfo& track = _tube->trackInfo();
    const Engine::Matrix4 toTrack = BodyTrackFrame::At(track, *_transform).toTrack;
    for (size_t i = 0; i < _deflatedVertices.size(); ++i) {
        _sampleInputPoints[i] = Mat::MultiplyPoint3x4(toTrack, _deflatedVertices[i]);
    }
    if (_skippedSamples.pending) {
        // The last registration was skipped: what the water phase would have made of it.
        RestingDeflatedShape(_skippedSamples.time, _skippedSamplePoints);
        for (Vector3& point : _skippedSamplePoints) {
            point = Mat::MultiplyPoint3x4(_skippedSamples.toTrack, point);
        }
        Engine::WaterSurface::Sample(_skippedSamples.waves, Engine::WaterSampleSet::Simple, _skippedSamplePoints,
                                     _sampleOutputPoints, _sampleOutputNormals);
        _skippedSamples.pending = false;
    } else {
        Engine::WaterSurface::ReadHeightsAndNormals(_guid, _sampleOutputPoints, _sampleOutputNormals);
    }
    // Comes after the read: the results just used belong to the previous registration, and these
    // points serve a later frame.
    Engine::WaterSurface::RegisterSamplePoints(_guid, _sampleInputPoints, Engine::WaterSampleSet::Simple);

    const float flattening = WaterUtils::GetWaterInterpolation(track.rotation * Vector3(0.0f, 0.0f, 1.0f));
    for (size_t i = 0; i < _sampleOutputPoints.size(); ++i) {
        const float water = WaterUtils::GetWaterOffset(_sampleOutputPoints[i].y, flattening);
        // The depth is added on both sides of the water line. A vertex 0.05 under water at depth
        // -0.3 moves by -0.3 + 0.05 = -0.25.
        const float above = _sampleInputPoints[i].y - water;
        if (above > 0.0f) {
            _deflatedVertices[i].y += _deflationDepth;
            continue;
        }
        // Under the water: lifted onto it, lying along the wave.
        _deflatedVertices[i].y += _deflationDepth - above;
        Vector3 wave = WaterUtils::GetWaterNormal(_sampleOutputNormals[i], flattening);
        if (Scalar::Approximately(Vec::SqrMagnitude(wave), 0.0f)) {
            wave = up;
        }
        // For a flat wave (0, 1, 0) the cross product is (0, 0, 1), so the look rotation is the
        // identity and only the track's rotation remains. The result is in world space, hence the
        // inverse transform below.
        const Quaternion along = track.rotation * Quat::LookRotation(Vec::Cross(Vector3(1.0f, 0.0f, 0.0f), wave), wave);
        _deflatedNormals[i] = _transform->InverseTransformDirection(along * _deflatedNormals[i]);
    }
}

// Runs after both shapes are clamped: two points on the outer side of a wall blend to a point on
// that side. Even at zero pressure the working shape keeps a 0.3 share; at half pressure it has
// 0.65. The formula must match the deflationShown test, or stale deflated vertices would be
// blended in.
void TubeDisplacement::InterpolateDeflation() {
    const float inflation = Scalar::Lerp(0.3f, 1.0f, _tube->normalizedPressure());
    if (inflation >= 1.0f) {
        return; // a full tube shows the working shape exactly
    }
    const float deflation = 1.0f - inflation;
    for (size_t i = 0; i < _vertices.size(); ++i) {
        _vertices[i] = _deflatedVertices[i] * deflation + _vertices[i] * inflation;
        _normals[i] = Vec::Slerp(_deflatedNormals[i], _normals[i], inflation);
    }
}

} // namespace Game
