#pragma once

#include "engine/core/RandomStream.h"
#include "engine/core/Script.h"
#include "engine/math/Vector.h"
#include "game/items/ObstacleList.h"

#include <array>

namespace Game {

class Controller;
class PlayerCharacterTube;
class TrackObstacle;

// Plays the game the way a person would, for watching, simulations and tests: it presses the
// touch surface to start the run and then keeps one finger down, dragging it sideways through
// the same pointer input a player's finger goes through. It steers towards a lateral target chosen
// from what a player can see: the track ahead, its width and which of its sides are walls and
// which are open, and the obstacles coming up on it (it keeps to the lateral place where they
// leave the most room, the nearest counting most). It reacts to what it saw `_reactionDelay` seconds
// ago and misjudges as a hand does: it misses its aim by up to `_precision` metres, and a move of
// the hand overshoots by up to `_overshoot` of its length, put right only once it sees the tube
// got there.
class Autopilot : public Engine::Script {
public:
    // The lateral position it currently aims for (track coordinates, metres).
    float aim() const { return _aim; }
    bool fingerDown() const { return _fingerDown; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Observation {
        float time = 0.0f;
        float target = 0.0f;
    };

    // The safest lateral position over the track ahead: the centre, moved in from whatever side
    // comes too close, and away from open sides more than from walls.
    float ChooseTarget() const;
    // Within [lowest, highest], the lateral place the obstacles ahead (up to `reach` metres of
    // game distance) crowd least, nearest `preferred` among equals.
    float ClearestLateral(float lowest, float highest, float preferred, float reach) const;
    float Crowding(float lateral, float reach) const;
    void OnTrackObstacleCreated(TrackObstacle* obstacle);
    // A target further than this from the last one starts a new move of the hand.
    static constexpr float newMoveDistance = 0.5f;
    static constexpr float arrivedDistance = 0.1f;
    // Adds to the aim how far past its target a long move of the hand goes, until it sees it.
    void Overshoot(float now, float seen, float heading);
    void Observe(float time, float target);
    // The target seen `_reactionDelay` ago; false before anything was seen that long ago.
    bool Recall(float time, float& target) const;
    void Steer(float metres);
    void Press(const Engine::Vector2& position);
    void Release();

    PlayerCharacterTube* _tube = nullptr;
    Controller* _controller = nullptr;
    // Seconds on the water before the first press.
    float _startDelay = 0.5f;
    float _reactionDelay = 0.2f;
    float _precision = 0.1f;
    float _overshoot = 0.0f;
    // How far ahead it looks, in seconds at the current speed, and at how many points.
    float _lookAheadTime = 1.0f;
    int _lookAheadSamples = 6;
    // Clearance kept between the tube's side and a wall, and an open edge.
    float _wallMargin = 0.2f;
    float _openSideMargin = 0.8f;
    // How far ahead it watches for obstacles, in seconds at the current speed, and the room it
    // wants between the tube's side and an obstacle's trigger.
    float _obstacleLookAheadTime = 1.5f;
    float _obstacleMargin = 0.3f;
    // Errors smaller than this are left alone, as a relaxed finger would.
    float _deadZone = 0.05f;
    // The fastest a finger moves, in pixels per second.
    float _maxFingerSpeed = 4000.0f;

    // What it saw over the last moments, oldest first from _oldest; enough for a long reaction
    // at the highest frame rate.
    static constexpr int observationCapacity = 256;
    std::array<Observation, observationCapacity> _observations{};
    int _oldest = 0;
    int _observationCount = 0;

    // The obstacles announced so far that the tube has not passed, as a player sees them.
    static constexpr int obstacleCapacity = 200;
    ObstacleList _obstacles;

    // Its misses come from a generator of its own, seeded from the run's seed: the game's shared
    // one draws the same with or without the autopilot (a replay plays its input without it).
    Engine::RandomStream _random;
    float _aim = 0.0f;
    float _miss = 0.0f;
    float _missDrawnTime = -1.0f;
    // The overshoot of the move under way: the target it set out for, how far past it the hand
    // went, and when the tube got there.
    float _moveTarget = 0.0f;
    float _overshootMiss = 0.0f;
    float _arrivedTime = -1.0f;
    float _landedTime = -1.0f;
    bool _pressedStart = false;
    bool _fingerDown = false;
    Engine::Vector2 _finger{0.0f};
};

} // namespace Game
