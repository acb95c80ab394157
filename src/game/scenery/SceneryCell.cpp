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

void SceneryCell::Place(int column, int row, float size, Engine::Mesh* mesh, int quarterTurns, float level,
                        float gameDistance) {
    _column = column;
    _row = row;
    _size = size;
    _level = level;
    _shownLevel = level;
    _gameDistance = gameDistance;
    if (_filter != nullptr) {
        _filter->SetSharedMesh(mesh);
    }
    const Engine::Vector3 centre((static_cast<float>(column) + 0.5f) * size, level, (static_cast<float>(row) + 0.5f) * size);
    transform()->SetPositionAndRotation(
        centre, Engine::Quat::Euler(Engine::Vector3(0.0f, 90.0f * static_cast<float>(quarterTurns % 4), 0.0f)));
}

void SceneryCell::Touch(float level, float gameDistance) {
    _level = std::min(_level, level);
    _gameDistance = std::max(_gameDistance, gameDistance);
}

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
