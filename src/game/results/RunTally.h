#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector.h"

#include <array>
#include <span>

namespace Game {

class PlayerCharacterTube;
class TrackHealthPickup;
class TrackObstacle;

// Counts what happened in one run, for play statistics: the holes the tube took, the pickups it
// collected and the obstacles laid along the run, by 100 m band of game distance. It sits on the
// tube's object and reads the tube and the items' announcements; it changes nothing.
class RunTally : public Engine::Script {
public:
    static constexpr float bandLength = 100.0f;
    // Obstacles beyond the last band are counted in it.
    static constexpr int bandCount = 200;

    int holesTaken() const { return _holesTaken; }
    int pickupsCollected() const { return _pickupsCollected; }
    int obstaclesLaid() const { return _obstaclesLaid; }
    // Obstacles laid in each band: [0, 100) m, [100, 200) m, ...
    std::span<const int> obstaclesPerBand() const { return _obstaclesPerBand; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void AfterUpdate() override;

private:
    void OnDamage(const Engine::Vector3& position, const Engine::Vector3& direction, float verticalForce,
                  float angularForce);
    void OnObstacleCreated(TrackObstacle* obstacle);
    void OnPickupCollected(TrackHealthPickup* pickup);
    // Places the obstacles announced since the last call in their bands.
    void CountAnnounced();

    PlayerCharacterTube* _tube = nullptr;
    int _holesTaken = 0;
    int _pickupsCollected = 0;
    int _obstaclesLaid = 0;
    std::array<int, bandCount> _obstaclesPerBand{};
    // An obstacle is announced before its pattern places it; its distance is read once the
    // frame's updates are over. A frame lays far fewer than this.
    static constexpr int announcedCapacity = 256;
    std::array<TrackObstacle*, announcedCapacity> _announced{};
    int _announcedCount = 0;
};

} // namespace Game
