/*
 * Keeps two heights for a land tile, the level asked of it and the level it is shown at. Place
 * sets both alike, Touch can only lower the first, and Settle brings the second down to it step by
 * step, moving the transform along.
 */
#include "game/scenery/SceneryCell.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(Game::SceneryCell, "SceneryCell");

namespace Game {

void SceneryCell::OnCreate() {
    RecycleableComponent::OnCreate();
    _filter = GetComponent<Engine::MeshFilter>();
}

void SceneryCell::Place(int column, int row, const Engine::Vector3& centre, Engine::Mesh* mesh, int quarterTurns,
                        float gameDistance) {
    _column = column;
    _row = row;
    _level = centre.y;
    _shownLevel = centre.y;
    _gameDistance = gameDistance;
    if (_filter != nullptr) {
        _filter->SetSharedMesh(mesh);
    }
    transform()->SetPositionAndRotation(
        centre, Engine::Quat::Euler(Engine::Vector3(0.0f, 90.0f * static_cast<float>(quarterTurns % 4), 0.0f)));
}

void SceneryCell::Touch(float level, float gameDistance) {
    _level = std::min(_level, level);
    _gameDistance = std::max(_gameDistance, gameDistance);
}

void SceneryCell::FollowWorldShift(float height) {
    _level -= height;
    _shownLevel -= height;
}

// Shown at -42 with a target of -48 and steps of 4, the sea goes to -46 and the result is true,
// then to -48, stopped there by the max, and the result is false.
bool SceneryCell::Settle(float maxStep) {
    if (_shownLevel <= _level) {
        return false;
    }
    _shownLevel = std::max(_level, _shownLevel - maxStep);
    Engine::Vector3 position = transform()->position();
    position.y = _shownLevel;
    transform()->SetPosition(position);
    return _shownLevel > _level;
}

} // namespace Game
