#include "game/items/ObstacleList.h"

#include "engine/core/SharedArray.h"
#include "game/items/TrackObstacle.h"

namespace Game {

ObstacleList::ObstacleList(int size)
    : _trackObstacles(size > 0 ? Engine::MakeSharedArray<TrackObstacle*>(static_cast<std::size_t>(size)) : nullptr),
      _capacity(size > 0 ? size : 0) {}

void ObstacleList::AddObstacle(TrackObstacle* obstacle) {
    if (_capacity == 0) {
        return;
    }
    if (count == _capacity) {
        // Writing over the oldest without moving the start would make the list read the newest
        // obstacle first and lose the order the removals rely on.
        _startIndex = (_startIndex + 1) % _capacity;
        --count;
    }
    _trackObstacles[static_cast<std::size_t>(Slot(count))] = obstacle;
    ++count;
}

int ObstacleList::RemoveObstacles(float gameDistanceCutoff) {
    int removed = 0;
    while (removed < count && (*this)[removed]->gameDistance <= gameDistanceCutoff) {
        ++removed;
    }
    count -= removed;
    if (_capacity > 0) {
        _startIndex = (_startIndex + removed) % _capacity;
    }
    return removed;
}

} // namespace Game
