#pragma once

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "game/items/ObstacleList.h"

#include <array>

namespace Game {

class PlayerCharacterTube;
class TrackObstacle;
class UpcomingObstacleMarker;

// Puts a pooled marker on every announced obstacle ahead of the tube up to
// `_maxVisibleDistance` of game distance, tinted `_markerColor` and fading out over the last
// `fadeDistance` before that limit, so obstacles read from afar and come into view smoothly.
// With the player's high-contrast palette the tint is `_highContrastMarkerColor` instead, from the
// next step on. Marker j always shows obstacle j of the list, in announcement order; counting stops at the
// first obstacle beyond the limit. It runs after every per-frame step, once the obstacles have
// been floated for the frame.
class UpcomingObstacles : public Engine::Script {
public:
    static constexpr int listCapacity = 200;
    static constexpr float fadeDistance = 5.0f;

    const ObstacleList& obstacleList() const { return _obstacleList; }
    int markerCount() const { return _markerCount; }
    // The two authored tints at full visibility.
    Engine::Color markerColor() const { return _markerColor; }
    Engine::Color highContrastMarkerColor() const { return _highContrastMarkerColor; }
    float maxVisibleDistance() const { return _maxVisibleDistance; }
    UpcomingObstacleMarker* marker(int index) const { return _markers[static_cast<std::size_t>(index)]; }

    // The frame's step: drops the passed obstacles, then places and tints a marker on each one
    // in view.
    void UpdateMarkers();

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void AfterUpdate() override { UpdateMarkers(); }

private:
    void OnTrackObstacleCreated(TrackObstacle* obstacle);
    int CountShown(float far) const;

    PlayerCharacterTube* _tube = nullptr;
    UpcomingObstacleMarker* _markerTemplate = nullptr;
    Engine::Color _markerColor{1.0f, 1.0f, 1.0f, 1.0f};
    // The tint instead of _markerColor while the player's high-contrast palette is on.
    Engine::Color _highContrastMarkerColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _maxVisibleDistance = 0.0f;

    ObstacleList _obstacleList;
    std::array<UpcomingObstacleMarker*, listCapacity> _markers{};
    int _markerCount = 0;
};

} // namespace Game
