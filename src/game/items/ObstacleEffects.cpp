/*
 * Makes obstacles float on the water by moving and tilting them to match sampled heights and
 * normals. Obstacles join the list through the creation event while this component is enabled, and
 * leave it once the tube has travelled far enough past them. Each Update registers sample points
 * for the current list, but the results it reads answer the previous frame's points, so it applies
 * them to the list saved at the end of that frame. The order of obstacles in that saved list is
 * what ties a result to its obstacle.
 */
#include "game/items/ObstacleEffects.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/water/WaterSurface.h"
#include "game/UpdateOrders.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/items/TrackObstacle.h"
#include "game/track/WaterUtils.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(Game::ObstacleEffects, "ObstacleEffects", Game::UpdateOrders::obstacleEffects);

namespace Game {

using Engine::Vector3;

void ObstacleEffects::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_obstacleDiscardDistance", _obstacleDiscardDistance);
}

void ObstacleEffects::OnCreate() {
    _guid = GetInstanceID();
    _obstacleList = ObstacleList(listCapacity);
    _lastFrameObstacleList = _obstacleList;
    Engine::WaterSurface::ReserveSamplePoints(_guid, sampleCount);
}

void ObstacleEffects::OnEnable() {
    TrackObstacle::onTrackObstacleCreated.Subscribe<&ObstacleEffects::OnTrackObstacleCreated>(this);
}

void ObstacleEffects::OnDisable() {
    TrackObstacle::onTrackObstacleCreated.Unsubscribe<&ObstacleEffects::OnTrackObstacleCreated>(this);
}

void ObstacleEffects::OnDestroy() {
    Engine::WaterSurface::ForgetOwner(_guid);
}

void ObstacleEffects::OnTrackObstacleCreated(TrackObstacle* obstacle) {
    _obstacleList.AddObstacle(obstacle);
}

void ObstacleEffects::Update() {
    if (_tube != nullptr) {
        _obstacleList.RemoveObstacles(_tube->totalDistanceTraveled() - _obstacleDiscardDistance);
    }
    // Obstacles beyond the first sampleCount in the list are neither sampled nor moved.
    const int sampled = std::min(_obstacleList.count, sampleCount);
    for (int i = 0; i < sampled; ++i) {
        const Engine::Vector2 place = _obstacleList[i]->trackInfo.trackPosition;
        _samplePoints[static_cast<std::size_t>(i)] = {place.x, 0.0f, place.y};
    }
    const std::span<Vector3> points(_samplePoints.data(), static_cast<std::size_t>(sampled));
    Engine::WaterSurface::RegisterSamplePoints(_guid, points, Engine::WaterSampleSet::Simple);
    // The read comes after the registration because it writes its results into the same
    // _samplePoints array.
    Engine::WaterSurface::ReadHeightsAndNormals(_guid, _samplePoints, _sampleNormals);

    // What was read belongs to the points registered last frame: last frame's obstacles.
    const int floated = std::min(_lastFrameObstacleList.count, sampleCount);
    for (int i = 0; i < floated; ++i) {
        TrackObstacle* obstacle = _lastFrameObstacleList[i];
        const TrackInfo& info = obstacle->trackInfo;
        const float fade = WaterUtils::GetWaterInterpolation(info.rotation * Engine::Vectors::forward);
        const float lift = WaterUtils::GetWaterOffset(_samplePoints[static_cast<std::size_t>(i)].y, fade);
        // The lift runs along the track's own up direction, so on a banked piece the obstacle
        // rises away from the surface, not straight up.
        const Vector3 position = info.position + info.rotation * Vector3(0.0f, lift, 0.0f);
        Vector3 normal = WaterUtils::GetWaterNormal(_sampleNormals[static_cast<std::size_t>(i)], fade);
        // A normal this short gives the cross product below no usable direction; up stands in for
        // it and means no tilt.
        if (Engine::Vec::SqrMagnitude(normal) < 1e-10f) {
            normal = Engine::Vectors::up;
        }
        // With the normal at up, right x up is forward, so the tilt is the identity and the
        // obstacle keeps the track's rotation. Other normals tilt it within the track's frame.
        const Engine::Quaternion tilt =
            Engine::Quat::LookRotation(Engine::Vec::Cross(Engine::Vectors::right, normal), normal);
        obstacle->transform()->SetPositionAndRotation(position, info.rotation * tilt);
    }
    _lastFrameObstacleList = _obstacleList;
}

} // namespace Game
