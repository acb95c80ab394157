#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/track/SideType.h"
#include "game/track/TrackCollisionInfo.h"
#include "game/track/TrackInfo.h"
#include "game/track/WaterTrackGetInfoResult.h"
#include "recycling/Managed/RecycleableComponent.h"

#include <string_view>
#include <vector>

namespace Paths {
class ArcSplinePath;
}

namespace Engine {
class BoxCollider;
class MeshFilter;
class MeshRenderer;
class Mesh;
} // namespace Engine

namespace Game {

struct WaterTrackMeshShape;

// One placed piece of the chute. Its centre line is the ArcSplinePath on the same object; its
// surface is flat, with a half-width that changes linearly from start to end, bounded on each side
// by a wall or an open edge. Pieces chain end to start and share track coordinates
// (x lateral, y distance along the chain): any piece of a chain answers for any point of it by
// handing the query on to the neighbour it lies on.
//
// When a piece is created it also generates its mesh from the path and the widths (on its
// MeshFilter: the water surface as sub-mesh 0 for the renderer's first material, the walls, lips
// and underside as sub-mesh 1 for its second) and fits its BoxCollider around that geometry,
// extended by `_wallHeight` above and below the surface, so that the landing sweep's overlap
// query finds it.
// Saving a piece fits the box the same way, so a piece file stores the box it will have.
class WaterTrack : public Recycling::Managed::RecycleableComponent<WaterTrack> {
public:
    // The shaders whose materials continue their pattern across pieces through "_distanceOffset":
    // the water's, and the shell's around it.
    static constexpr std::string_view waterShaderName = "Chute/Water";
    static constexpr std::string_view wallShaderName = "Chute/TrackWall";

    WaterTrack* nextTrack() const { return _nextTrack; }
    WaterTrack* previousTrack() const { return _previousTrack; }

    // Path length. A template that was never created looks its path up first.
    float distance() const;
    float totalDistance() const { return _distanceOffset + distance(); }
    float totalGameDistance() const { return _gameDistanceOffset + distance(); }
    // How the piece turns from its start to its end, as the generator chains headings.
    Engine::Quaternion deltaRotation() const;

    float startWidth() const { return _startWidth; }
    float endWidth() const { return _endWidth; }
    SideType leftSideType() const { return _leftSideType; }
    SideType rightSideType() const { return _rightSideType; }
    float minFoamDistance() const { return _minFoamDistance; }
    float maxFoamDistance() const { return _maxFoamDistance; }

    // The point at track coordinates `trackPosition` for a tube of `radius`, answered by the
    // piece of the chain it lies on. trackInfo is filled whatever the result says. Space::Self
    // gives the results relative to this piece's transform, also when a neighbour answers; the
    // clamping asked for applies on whichever piece answers.
    WaterTrackGetInfoResult GetTrackInfo(const Engine::Vector2& trackPosition, float radius,
                                         TrackInfo& trackInfo, bool clampHorizontalPosition = false,
                                         Engine::Space space = Engine::Space::World);
    // Where a query at one track distance finds its centre line, in this piece's frame: kept, it
    // lets points that stay at that distance and only move sideways (a wake's drifting ends) skip
    // the path lookup a query makes.
    struct CentreLine {
        Engine::Vector3 position{0.0f};
        Engine::Quaternion rotation = Engine::Quat::Identity();
    };
    // False where a neighbour would answer for `trackDistance`: ask GetTrackInfo there.
    bool CentreLineAt(float trackDistance, CentreLine& line) const;
    // The world-space surface point `across` from a centre line this piece gave, and the track's
    // rotation there: to the bit what GetTrackInfo answers in world space without clamping.
    void SurfaceAcross(const CentreLine& line, float across, Engine::Vector3& position,
                       Engine::Quaternion& rotation) const;
    // Does the first `distance` metres of `ray` (world space) meet this piece's surface within
    // `radius`? On a miss trackInfo is reset to its zero value.
    bool CheckCollision(const Engine::Ray& ray, float distance, float radius, TrackInfo& trackInfo) const;
    // Wall contact for the side of `sideType` at `edgeDistance` from the tube's centre; `matrix`
    // turns the piece-frame wall normal into the query's space. False only for a tube whose
    // centre is a radius or more beyond an open edge.
    bool GetCollision(SideType sideType, float edgeDistance, float radius, const Engine::Matrix4& matrix,
                      TrackCollisionInfo& collisionInfo) const;
    // Half-width at track distance `sampleDistance`, held at the piece's ends.
    float GetWidth(float sampleDistance) const;
    // Track distance to game distance, capped at the end of this piece.
    float GetGameDistance(float distance) const;

    void PositionAsFirstTrack(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                              float gameDistanceOffset);
    // Appends this piece after `track`, continuing it seamlessly (banking included).
    void AttachToTrack(WaterTrack& track);
    // Places the piece so that its path's first point lies at `position` facing `rotation`.
    void SetPositionAndRotation(const Engine::Vector3& position, const Engine::Quaternion& rotation);

    void SetKillHeight(float height);
    // The world moved down by `height`: so does the kill height (the pose moved with the object).
    void FollowWorldShift(float height) { _killHeight -= height; }
    // The height below which a tube that left the track with `result` at `trackInfo` is lost.
    float GetKillHeight(const WaterTrackGetInfoResult& result, const TrackInfo& trackInfo) const;

    void OnDeactivate() override;

    void Fields(Engine::FieldVisitor& visitor) override;
    void OnBeforeSave() override;

protected:
    void OnCreate() override;

private:
    using Base = Recycling::Managed::RecycleableComponent<WaterTrack>;

    // The cached transform, or the object's own before the piece was created (a template).
    Engine::Transform& OwnTransform() const;
    const Paths::ArcSplinePath* FindPath() const;
    // The neighbour links count only while the neighbour still links back: a piece given back
    // to its pool (and perhaps laid again elsewhere) must not answer for this chain.
    bool HasNext() const;
    bool HasPrevious() const;
    // The width lerp parameter of distance d along this piece, 0..1 (0 for a path of no length).
    float WidthAt(float d, float length) const;
    // The centre line at distance d along this piece; beyond its ends the line goes on straight.
    CentreLine LineOnThisPiece(const Paths::ArcSplinePath* path, float d, float length) const;
    void SurfaceOn(const CentreLine& line, float across, Engine::Space space, Engine::Vector3& position,
                   Engine::Quaternion& rotation) const;
    WaterTrackGetInfoResult Answer(const Engine::Vector2& trackPosition, float radius, TrackInfo& trackInfo,
                                   bool clampHorizontalPosition, Engine::Space space);
    void ToLocal(TrackInfo& trackInfo) const;
    void WriteDistanceOffset();
    void BuildGeometry();
    WaterTrackMeshShape Shape() const;
    void FitCollider(const Paths::ArcSplinePath& path);

    // Authored.
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    SideType _leftSideType = SideType::Wall;
    SideType _rightSideType = SideType::Wall;
    float _minFoamDistance = 0.0f;
    float _maxFoamDistance = 0.0f;
    // How tall the generated walls stand and how far the collider reaches above and below.
    float _wallHeight = 1.0f;
    // How thick the generated walls, the lips of open sides and the floor under the water are.
    float _wallThickness = 0.25f;

    // Run time.
    WaterTrack* _nextTrack = nullptr;
    WaterTrack* _previousTrack = nullptr;
    bool _hasNextTrack = false;
    bool _hasPreviousTrack = false;
    Engine::Transform* _transform = nullptr;
    const Paths::ArcSplinePath* _path = nullptr;
    Engine::MeshRenderer* _meshRenderer = nullptr;
    Engine::MaterialPropertyBlock _materialPropertyBlock;
    int _distanceOffsetMaterialId = 0;
    // The renderer's materials that use the water or the wall shader.
    std::vector<int> _materialPropertyBlockIndices;
    Engine::Vector3 _wallNormal{-1.0f, 0.0f, 0.0f};
    float _distanceOffset = 0.0f;
    float _gameDistanceOffset = 0.0f;
    float _killHeight = 0.0f;
};

} // namespace Game
