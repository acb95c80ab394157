#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector.h"
#include "game/items/ObstacleList.h"

#include <array>

namespace Game {

class PlayerCharacterTube;
class TrackObstacle;

// Floats every announced obstacle on the waves: each frame it samples the water under the
// oldest obstacles (in the water package's simple set) and moves them by what the package
// computed for the points it registered the frame before, applied to the obstacles of that
// frame. Obstacles drop out once the tube is `_obstacleDiscardDistance` past them.
class ObstacleEffects : public Engine::Script {
public:
    static constexpr int listCapacity = 200;
    static constexpr int sampleCount = 50;

    const ObstacleList& obstacleList() const { return _obstacleList; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnTrackObstacleCreated(TrackObstacle* obstacle);

    PlayerCharacterTube* _tube = nullptr;
    float _obstacleDiscardDistance = 0.0f;

    int _guid = 0;
    ObstacleList _obstacleList;
    std::array<Engine::Vector3, sampleCount> _samplePoints{};
    std::array<Engine::Vector3, sampleCount> _sampleNormals{};
    ObstacleList _lastFrameObstacleList;
};

} // namespace Game
