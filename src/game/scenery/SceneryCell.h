#pragma once

#include "engine/math/Vector.h"
#include "recycling/Unmanaged/RecycleableComponent.h"

namespace Engine {
class Mesh;
class MeshFilter;
} // namespace Engine

namespace Game {

// One pooled square of the land below the chute, on a grid over the world's horizontal plane:
// which square it covers, the height of its sea, and the furthest game distance of the chute
// that asked for it (it goes once the tube has left that far enough behind). A lower level asked
// for later is eased down to.
class SceneryCell : public Recycling::Unmanaged::RecycleableComponent<SceneryCell> {
public:
    // Covers grid square (column, row), whose centre (its sea's level as y) is at `centre` in
    // the world, with `mesh`, given a quarter turns.
    void Place(int column, int row, const Engine::Vector3& centre, Engine::Mesh* mesh, int quarterTurns,
               float gameDistance);
    // The world moved down by `height`: so do the levels.
    void FollowWorldShift(float height);
    // Asks for a sea no higher than `level`, by `gameDistance` of the chute.
    void Touch(float level, float gameDistance);
    // Moves the sea towards its level by at most `maxStep` metres; true while still moving.
    bool Settle(float maxStep);

    int column() const { return _column; }
    int row() const { return _row; }
    // Where its sea is going, and where it stands now.
    float level() const { return _level; }
    float shownLevel() const { return _shownLevel; }
    float gameDistance() const { return _gameDistance; }

protected:
    void OnCreate() override;

private:
    Engine::MeshFilter* _filter = nullptr;
    int _column = 0;
    int _row = 0;
    float _level = 0.0f;
    float _shownLevel = 0.0f;
    float _gameDistance = 0.0f;
};

} // namespace Game
