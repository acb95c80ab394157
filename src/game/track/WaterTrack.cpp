/*
 * Places one piece of a chain and answers position, width and contact queries about it. A query
 * arrives in chain coordinates; the piece subtracts its own distance offset, then either passes
 * the query along its links or works out the answer from its path's centre line, its tapering
 * half-width and its wall normal. Creation caches components and builds the geometry. After that,
 * a piece is either laid first or attached to one already placed, because pose and offsets are
 * both derived from the predecessor. Deactivation drops the links, and a link counts only while
 * both ends agree on it.
 */
#include "game/track/WaterTrack.h"

#include "engine/content/EnumNames.h"
#include "engine/content/FieldVisitor.h"
#include "engine/math/Scalar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/track/WaterTrackMesh.h"
#include "paths/ArcSplinePath.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Engine::Matrix4;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
namespace Mat = Engine::Mat;
namespace Quat = Engine::Quat;
namespace Vec = Engine::Vec;

ENGINE_REGISTER_COMPONENT(Game::WaterTrack, "WaterTrack");
ENGINE_ENUM_NAMES(Game::SideType, {{"Wall", Game::SideType::Wall}, {"Open", Game::SideType::Open}});

namespace {

// A tube that flies off a piece is lost this far below where it left, or below the next landing.
constexpr float killHeightMargin = 5.0f;

} // namespace

// Visits the authored values only. Links, offsets, the kill height and cached pointers stay out,
// as creation and placement set them at run time.
void WaterTrack::Fields(Engine::FieldVisitor& visitor) {
    Base::Fields(visitor);
    visitor("_startWidth", _startWidth);
    visitor("_endWidth", _endWidth);
    visitor("_leftSideType", _leftSideType);
    visitor("_rightSideType", _rightSideType);
    visitor("_minFoamDistance", _minFoamDistance);
    visitor("_maxFoamDistance", _maxFoamDistance);
    visitor("_wallHeight", _wallHeight);
    visitor("_wallThickness", _wallThickness);
}

void WaterTrack::OnCreate() {
    Base::OnCreate();
    _transform = transform();
    _path = GetComponent<Paths::ArcSplinePath>();
    _meshRenderer = GetComponent<Engine::MeshRenderer>();
    _distanceOffsetMaterialId = Engine::Shader::PropertyId("_distanceOffset");

    // Emptied first so that a repeated creation does not list a slot twice.
    _materialPropertyBlockIndices.clear();
    if (_meshRenderer != nullptr) {
        const auto& materials = _meshRenderer->sharedMaterials();
        for (int i = 0; i < static_cast<int>(materials.size()); ++i) {
            const Engine::Material* material = materials[static_cast<std::size_t>(i)];
            if (material != nullptr && material->shader() != nullptr &&
                (material->shader()->name() == waterShaderName || material->shader()->name() == wallShaderName)) {
                // The slot index is kept rather than the material, since property blocks are read
                // and written per slot. The list is made once here, so materials swapped in later
                // are not picked up.
                _materialPropertyBlockIndices.push_back(i);
            }
        }
    }

    // Inward normal of the right wall, which runs from (_startWidth, 0, 0) to (_endWidth, 0, L) in
    // the frame of the track. A piece without length has no taper to tilt it (and normalising
    // (0, 0, 0) would give no normal at all), so its wall runs along the centre line.
    const float length = distance();
    // The wall's direction is (_endWidth - _startWidth, 0, L), and swapping the two parts with one
    // sign changed gives a perpendicular that points to the centre. With length 4 and widths 1 to
    // 4 this is (-4, 0, 3) / 5 = (-0.8, 0, 0.6). It is computed once, so it holds only while
    // widths and path stay as they were at creation.
    _wallNormal = length > 0.0f ? Vec::Normalize(Vector3(-length, 0.0f, _endWidth - _startWidth))
                                : Engine::Vectors::left;

    // Must follow the lookup of _path above, because BuildGeometry uses the cached pointer without
    // a fallback and does nothing when it is null.
    BuildGeometry();
}

WaterTrackMeshShape WaterTrack::Shape() const {
    return {_startWidth, _endWidth, _leftSideType == SideType::Wall, _rightSideType == SideType::Wall,
            _wallHeight, _wallThickness};
}

void WaterTrack::BuildGeometry() {
    if (_path == nullptr) {
        return;
    }
    // Mesh and collider are independent of each other: an object with just one of the two
    // components still gets that one.
    if (auto* filter = GetComponent<Engine::MeshFilter>()) {
        WaterTrackMesh::Build(*_path, Shape(), *filter->mesh());
    }
    FitCollider(*_path);
}

void WaterTrack::FitCollider(const Paths::ArcSplinePath& path) {
    if (auto* collider = GetComponent<Engine::BoxCollider>()) {
        const Engine::Bounds bounds = WaterTrackMesh::EnclosingBounds(path, Shape());
        collider->SetCenter(bounds.center);
        collider->SetSize(bounds.size());
    }
}

void WaterTrack::OnBeforeSave() {
    // A piece file stores its box as creation fits it, so that what a template holds is what a
    // placed piece has. The path is derived afresh first (its own hook does the same), so the
    // order of the two components on the object does not matter.
    if (auto* path = GetComponent<Paths::ArcSplinePath>()) {
        // Rebuild needs a mutable path, which the const _path cannot give; the lookup also works
        // on a piece that was never created, where _path is still null.
        path->Rebuild();
        FitCollider(*path);
    }
}

Engine::Transform& WaterTrack::OwnTransform() const {
    return _transform != nullptr ? *_transform : *transform();
}

const Paths::ArcSplinePath* WaterTrack::FindPath() const {
    return _path != nullptr ? _path : GetComponent<Paths::ArcSplinePath>();
}

float WaterTrack::distance() const {
    const Paths::ArcSplinePath* path = FindPath();
    return path != nullptr ? path->distance() : 0.0f;
}

Quaternion WaterTrack::deltaRotation() const {
    const Paths::ArcSplinePath* path = FindPath();
    if (path == nullptr || path->points() == 0) {
        return Quat::Identity();
    }
    const Paths::ArcSplinePathPoint first = (*path)[0];
    const Paths::ArcSplinePathPoint last = (*path)[path->points() - 1];
    return Quat::Euler(first.rotation) * Quat::Inverse(Quat::Euler(last.rotation));
}

bool WaterTrack::HasNext() const {
    return _hasNextTrack && _nextTrack != nullptr && _nextTrack->_hasPreviousTrack &&
           _nextTrack->_previousTrack == this;
}

bool WaterTrack::HasPrevious() const {
    return _hasPreviousTrack && _previousTrack != nullptr && _previousTrack->_hasNextTrack &&
           _previousTrack->_nextTrack == this;
}

// With widths 1 to 3 over a length of 4, d = 1 gives the parameter 0.25 and a half-width of 1.5.
float WaterTrack::WidthAt(float d, float length) const {
    return Engine::Scalar::Lerp(_startWidth, _endWidth, Engine::Scalar::InverseLerp(0.0f, length, d));
}

// Walks the chain one link per call. With offset 10 and length 5, y = 17 gives d = 7, past the
// end; the next piece has offset 15 and finds d = 2. A point beyond an end without a valid link
// stays with this piece, which extends its line to meet it.
WaterTrackGetInfoResult WaterTrack::GetTrackInfo(const Vector2& trackPosition, float radius,
                                                 TrackInfo& trackInfo, bool clampHorizontalPosition,
                                                 Engine::Space space) {
    const float d = trackPosition.y - _distanceOffset;
    const float length = distance();
    WaterTrack* neighbour = nullptr;
    if (d > length && HasNext()) {
        neighbour = _nextTrack;
    } else if (d < 0.0f && HasPrevious()) {
        neighbour = _previousTrack;
    }
    if (neighbour == nullptr) {
        return Answer(trackPosition, radius, trackInfo, clampHorizontalPosition, space);
    }
    // The neighbour answers in world space; a caller who asked in this piece's frame gets it here.
    const WaterTrackGetInfoResult result = neighbour->GetTrackInfo(
        trackPosition, radius, trackInfo, clampHorizontalPosition, Engine::Space::World);
    if (space == Engine::Space::Self) {
        // The neighbour was asked for world space because Self would have meant its own frame, not
        // this one's.
        ToLocal(trackInfo);
    }
    return result;
}

void WaterTrack::ToLocal(TrackInfo& trackInfo) const {
    const Engine::Transform& own = OwnTransform();
    trackInfo.position = own.InverseTransformPoint(trackInfo.position);
    trackInfo.rotation = Quat::Inverse(own.rotation()) * trackInfo.rotation;
    trackInfo.collisionInfo.collisionNormal =
        own.InverseTransformDirection(trackInfo.collisionInfo.collisionNormal);
}

WaterTrack::CentreLine WaterTrack::LineOnThisPiece(const Paths::ArcSplinePath* path, float d, float length) const {
    const Paths::ArcSplinePathInfo info = path != nullptr ? path->GetInfo(d) : Paths::ArcSplinePathInfo{};
    // Beyond the ends the centre line goes on straight, keeping the end's orientation.
    CentreLine line{info.position, info.rotation};
    // The path info is taken as the end's pose, and the overshoot is added along its forward axis:
    // with length 5 and d = 7 the point lies 2 beyond the end.
    if (d > length) {
        line.position += info.rotation * Vector3(0.0f, 0.0f, d - length);
    } else if (d < 0.0f) {
        line.position += info.rotation * Vector3(0.0f, 0.0f, d);
    }
    return line;
}

void WaterTrack::SurfaceOn(const CentreLine& line, float across, Engine::Space space, Vector3& position,
                           Quaternion& rotation) const {
    // The surface point in the piece's frame, then in the query's space.
    position = line.position + line.rotation * Vector3(across, 0.0f, 0.0f);
    rotation = line.rotation;
    if (space == Engine::Space::World) {
        const Engine::Transform& own = OwnTransform();
        position = Mat::MultiplyPoint3x4(own.localToWorldMatrix(), position);
        rotation = own.rotation() * rotation;
    }
}

bool WaterTrack::CentreLineAt(float trackDistance, CentreLine& line) const {
    const float d = trackDistance - _distanceOffset;
    // These conditions have to match those in GetTrackInfo, or a kept line would differ from what
    // a query finds. On false, `line` is left untouched.
    if ((d > distance() && HasNext()) || (d < 0.0f && HasPrevious())) {
        return false; // GetTrackInfo hands these on
    }
    const Paths::ArcSplinePath* path = FindPath();
    line = LineOnThisPiece(path, d, path != nullptr ? path->distance() : 0.0f);
    return true;
}

void WaterTrack::SurfaceAcross(const CentreLine& line, float across, Vector3& position, Quaternion& rotation) const {
    // Shares SurfaceOn with Answer, which keeps the two results identical. The piece's transform
    // is applied here and not stored in the line, so a kept line stays valid when the piece moves.
    SurfaceOn(line, across, Engine::Space::World, position, rotation);
}

WaterTrackGetInfoResult WaterTrack::Answer(const Vector2& trackPosition, float radius, TrackInfo& trackInfo,
                                           bool clampHorizontalPosition, Engine::Space space) {
    const Paths::ArcSplinePath* path = FindPath();
    const float d = trackPosition.y - _distanceOffset;
    const float length = path != nullptr ? path->distance() : 0.0f;
    const CentreLine line = LineOnThisPiece(path, d, length);
    const float width = WidthAt(d, length);

    float x = trackPosition.x;
    // Only walls clamp; over an open side the tube may drift out. If the tube is wider than the
    // track the right wall wins, as it is applied last: width 1, radius 1.5 and x = 0 become 0.5
    // and then -0.5.
    if (clampHorizontalPosition) {
        if (_leftSideType == SideType::Wall) {
            x = std::max(radius - width, x);
        }
        if (_rightSideType == SideType::Wall) {
            x = std::min(width - radius, x);
        }
    }

    Vector3 surfacePoint(0.0f);
    Quaternion rotation = Quat::Identity();
    SurfaceOn(line, x, space, surfacePoint, rotation);

    WaterTrackGetInfoResultType sideResult;
    TrackCollisionInfo collisionInfo;
    // Only the side the centre leans to is tested, and x = 0 counts as left.
    if (x > 0.0f) {
        const bool ok = GetCollision(_rightSideType, width - x, radius, Mat::Rotate(rotation), collisionInfo);
        sideResult = ok ? WaterTrackGetInfoResultType::OnTrack : WaterTrackGetInfoResultType::OffRight;
    } else {
        // The stored normal belongs to the right wall. Scaling x by -1 before rotating turns it
        // into the left wall's inward normal, keeping its part along the track.
        const Matrix4 mirrored = Mat::Rotate(rotation) * Mat::Scale(Vector3(-1.0f, 1.0f, 1.0f));
        const bool ok = GetCollision(_leftSideType, width + x, radius, mirrored, collisionInfo);
        // The sign tells the sides apart, negative for left. With width 2, radius 0.5 and an
        // unclamped x = -1.8, the edge distance is 0.2 and the depth 0.3 is stored as -0.3.
        collisionInfo.penetrationDistance = -collisionInfo.penetrationDistance;
        sideResult = ok ? WaterTrackGetInfoResultType::OnTrack : WaterTrackGetInfoResultType::OffLeft;
    }

    trackInfo.trackPosition = Vector2(x, d + _distanceOffset);
    trackInfo.position = surfacePoint;
    trackInfo.rotation = rotation;
    trackInfo.collisionInfo = collisionInfo;

    WaterTrackGetInfoResultType type = sideResult;
    // Leaving by an end outranks the side result, but only once the whole radius is past it. With
    // length 5 and radius 0.5, d = 5.4 keeps the side result and d = 5.6 is OffFront.
    if (!HasNext() && d > length + radius) {
        type = WaterTrackGetInfoResultType::OffFront;
    } else if (!HasPrevious() && d < -radius) {
        type = WaterTrackGetInfoResultType::OffBack;
    }
    WaterTrackGetInfoResult result;
    // Off the track the piece is withheld, so callers must check for null even though trackInfo
    // has been filled.
    result.track = type == WaterTrackGetInfoResultType::OnTrack ? this : nullptr;
    result.type = type;
    return result;
}

bool WaterTrack::GetCollision(SideType sideType, float edgeDistance, float radius, const Matrix4& matrix,
                              TrackCollisionInfo& collisionInfo) const {
    // No contact to report, yet the return value still depends on the side. With radius 0.5, an
    // open edge holds a tube at edge distance -0.4 and loses it at -0.5.
    if (sideType == SideType::Open || edgeDistance >= radius) {
        collisionInfo = TrackCollisionInfo::none;
        return sideType == SideType::Wall || edgeDistance > -radius;
    }
    // A wall holds the tube however deep it reaches in.
    collisionInfo.collision = true;
    collisionInfo.collisionNormal = Mat::MultiplyVector(matrix, _wallNormal);
    collisionInfo.penetrationDistance = radius - edgeDistance;
    return true;
}

bool WaterTrack::CheckCollision(const Engine::Ray& ray, float distance, float radius,
                                TrackInfo& trackInfo) const {
    const Paths::ArcSplinePath* path = FindPath();
    if (path == nullptr) {
        trackInfo = TrackInfo{};
        return false;
    }
    const Engine::Transform& own = OwnTransform();
    const Engine::Ray localRay(own.InverseTransformPoint(ray.origin),
                               own.InverseTransformDirection(ray.direction));
    const Paths::ArcSplineRaycastResult hit = path->Raycast(localRay, distance);

    // (lateral, height above the surface, along) in the frame of the matched path point.
    const Vector3 p =
        Quat::Inverse(hit.pathInfo.rotation) * (hit.nearestRaycastPoint - hit.pathInfo.position);
    const float width = WidthAt(hit.arcDistance, path->distance());
    // Height is limited upwards only, so a point below the surface passes this test at any depth.
    // Sideways the radius widens the track: with half-width 2 and radius 0.5, a lateral offset of
    // 2.4 hits and 2.6 misses.
    if (p.y - radius > 0.0f || std::fabs(p.x) - width > radius) {
        trackInfo = TrackInfo{};
        return false;
    }
    trackInfo.trackPosition = Vector2(p.x, hit.arcDistance + _distanceOffset);
    // p.y is replaced by zero, which drops the matched point onto the surface.
    trackInfo.position =
        own.TransformPoint(hit.pathInfo.position + hit.pathInfo.rotation * Vector3(p.x, 0.0f, p.z));
    trackInfo.rotation = own.rotation() * hit.pathInfo.rotation;
    trackInfo.collisionInfo = TrackCollisionInfo::none;
    return true;
}

float WaterTrack::GetWidth(float sampleDistance) const {
    return WidthAt(sampleDistance - _distanceOffset, distance());
}

float WaterTrack::GetGameDistance(float trackDistance) const {
    // Only the far end is capped. With track offset 100, game offset 250 and length 5, track
    // distance 103 gives 253 and 110 gives 255, while distances before the start run below 250.
    return std::min(_gameDistanceOffset + (trackDistance - _distanceOffset),
                    _gameDistanceOffset + distance());
}

void WaterTrack::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    const Paths::ArcSplinePath* path = FindPath();
    Engine::Transform& own = OwnTransform();
    if (path == nullptr || path->points() == 0) {
        own.SetPositionAndRotation(position, rotation);
        return;
    }
    const Paths::ArcSplinePathPoint first = (*path)[0];
    // Undoing the first point's own rotation makes the path's start, not the object's axes, face
    // `rotation`. This has to come before the move, since TransformPoint below depends on the new
    // rotation.
    own.SetRotation(rotation * Quat::Inverse(Quat::Euler(first.rotation)));
    own.SetPosition(own.position() + (position - own.TransformPoint(first.position)));
}

void WaterTrack::PositionAsFirstTrack(const Vector3& position, const Quaternion& rotation,
                                      float gameDistanceOffset) {
    SetPositionAndRotation(position, rotation);
    _gameDistanceOffset = gameDistanceOffset;
    // Track distance restarts at zero here while game distance may start anywhere, which is why
    // the two offsets are kept apart.
    _distanceOffset = 0.0f;
    WriteDistanceOffset();
}

void WaterTrack::AttachToTrack(WaterTrack& track) {
    // All four link fields are set together because HasNext and HasPrevious check both directions;
    // a link made on one side only would be ignored.
    track._nextTrack = this;
    track._hasNextTrack = true;
    _previousTrack = &track;
    _hasPreviousTrack = true;

    const Paths::ArcSplinePath* previousPath = track.FindPath();
    const Engine::Transform& previous = track.OwnTransform();
    if (previousPath != nullptr && previousPath->points() > 0) {
        const Paths::ArcSplinePathPoint last = (*previousPath)[previousPath->points() - 1];
        SetPositionAndRotation(previous.TransformPoint(last.position),
                               previous.rotation() * Quat::Euler(last.rotation));
    } else {
        SetPositionAndRotation(previous.position(), previous.rotation());
    }

    // Both offsets build on the predecessor's, so `track` must already have been placed. A piece
    // at offset 10 with length 5 puts this one at 15.
    _distanceOffset = track.distance() + track._distanceOffset;
    _gameDistanceOffset = track.distance() + track._gameDistanceOffset;
    WriteDistanceOffset();
}

void WaterTrack::WriteDistanceOffset() {
    if (_meshRenderer == nullptr) {
        return;
    }
    for (int index : _materialPropertyBlockIndices) {
        // The slot's block is read before it is written back, so that only the distance offset
        // changes in it. The one member block is reused for each slot.
        _meshRenderer->GetPropertyBlock(_materialPropertyBlock, index);
        _materialPropertyBlock.SetFloat(_distanceOffsetMaterialId, _distanceOffset);
        _meshRenderer->SetPropertyBlock(_materialPropertyBlock, index);
    }
}

void WaterTrack::SetKillHeight(float height) {
    _killHeight = height - killHeightMargin;
}

// Off the front, the tube may still reach a later landing, so the height set beforehand applies.
// Otherwise the limit hangs below the point where it left, which needs trackInfo in world space.
float WaterTrack::GetKillHeight(const WaterTrackGetInfoResult& result, const TrackInfo& trackInfo) const {
    return result.type == WaterTrackGetInfoResultType::OffFront ? _killHeight
                                                                : trackInfo.position.y - killHeightMargin;
}

// Only this piece's own links are cleared. Neighbours may still point here, and their HasNext and
// HasPrevious then fail because nothing links back. Offsets are replaced at the next placement,
// but the kill height stays until SetKillHeight is called.
void WaterTrack::OnDeactivate() {
    Base::OnDeactivate();
    _nextTrack = nullptr;
    _previousTrack = nullptr;
    _hasNextTrack = false;
    _hasPreviousTrack = false;
}

} // namespace Game
