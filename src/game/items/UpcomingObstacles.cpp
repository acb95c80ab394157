/*
 * Keeps a row of pooled markers in step with the obstacles ahead of the tube. While enabled, the
 * component collects obstacles from their creation event, which comes before they are placed, so
 * their distances are read only later, in UpdateMarkers. That step drops passed obstacles, counts
 * those in range, takes or returns markers to match, then rewrites each marker's pose and colour.
 * A marker is bound to a list index, not to an obstacle, so it moves on when the front of the list
 * drops out.
 */
#include "game/items/UpcomingObstacles.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "game/UpdateOrders.h"
#include "game/settings/GameSettings.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/items/TrackObstacle.h"
#include "game/items/UpcomingObstacleMarker.h"

ENGINE_REGISTER_COMPONENT(Game::UpcomingObstacles, "UpcomingObstacles", Game::UpdateOrders::upcomingObstacles);

namespace Game {

void UpcomingObstacles::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_markerTemplate", _markerTemplate);
    visitor("_markerColor", _markerColor);
    visitor("_highContrastMarkerColor", _highContrastMarkerColor);
    visitor("_maxVisibleDistance", _maxVisibleDistance);
}

void UpcomingObstacles::OnCreate() {
    // Same capacity as the marker array, because marker j is stored under the index of obstacle j.
    _obstacleList = ObstacleList(listCapacity);
}

void UpcomingObstacles::OnEnable() {
    TrackObstacle::onTrackObstacleCreated.Subscribe<&UpcomingObstacles::OnTrackObstacleCreated>(this);
}

void UpcomingObstacles::OnDisable() {
    TrackObstacle::onTrackObstacleCreated.Unsubscribe<&UpcomingObstacles::OnTrackObstacleCreated>(this);
}

void UpcomingObstacles::OnTrackObstacleCreated(TrackObstacle* obstacle) {
    _obstacleList.AddObstacle(obstacle);
}

int UpcomingObstacles::CountShown(float far) const {
    int shown = 0;
    // Relies on distances not decreasing along the list: 10, 40 and 90 with a limit of 60 give 2.
    // An obstacle exactly at the limit counts.
    while (shown < _obstacleList.count && _obstacleList[shown]->gameDistance <= far) {
        ++shown;
    }
    return shown;
}

void UpcomingObstacles::UpdateMarkers() {
    if (_tube == nullptr) {
        return;
    }
    const float near = _tube->totalDistanceTraveled();
    // Must precede the count, which starts at index 0 and checks only the far limit, so a passed
    // obstacle would still take a marker.
    _obstacleList.RemoveObstacles(near);
    const float far = near + _maxVisibleDistance;
    const float fadeStart = far - fadeDistance;

    // A template that cannot make markers leaves the obstacles unmarked rather than half-counted.
    const int shown = _markerTemplate != nullptr ? CountShown(far) : 0;
    // Surplus markers leave from the end, so those in use stay at indices 0 to _markerCount - 1
    // without gaps.
    while (_markerCount > shown) {
        --_markerCount;
        UpcomingObstacleMarker::Deactivate(_markers[static_cast<std::size_t>(_markerCount)]);
        _markers[static_cast<std::size_t>(_markerCount)] = nullptr;
    }
    while (_markerCount < shown) {
        UpcomingObstacleMarker* marker = UpcomingObstacleMarker::Activate(_markerTemplate);
        if (marker == nullptr) {
            // The count grows only after a success, so the tinting loop meets no null marker; the
            // next frame tries again for the rest.
            break;
        }
        _markers[static_cast<std::size_t>(_markerCount)] = marker;
        ++_markerCount;
    }

    const Engine::Color tint = GameSettings::highContrastPalette() ? _highContrastMarkerColor : _markerColor;
    for (int j = 0; j < _markerCount; ++j) {
        TrackObstacle* obstacle = _obstacleList[j];
        // With 100 travelled and a visible distance of 50, the fade runs from 145 to 150: an
        // obstacle at 147 gets t = 0.4 and keeps 0.6 of the tint's alpha.
        const float t = Engine::Scalar::InverseLerp(fadeStart, far, obstacle->gameDistance);
        Engine::Color color = tint;
        color.a *= 1.0f - t;
        const Engine::Transform* place = obstacle->transform();
        _markers[static_cast<std::size_t>(j)]->UpdateMarker(place->position(), place->rotation(), color);
    }
}

} // namespace Game
