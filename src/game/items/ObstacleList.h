#pragma once

#include <memory>

namespace Game {

class TrackObstacle;

// A ring of obstacles in the order they were announced, oldest first. Copying the list copies
// its count and start and shares the storage, so a copy taken at the end of a frame still reads
// that frame's obstacles (until that many more are added).
//
// A full list makes room for a new obstacle by dropping its oldest one.
class ObstacleList {
public:
    int count = 0;

    ObstacleList() = default;
    explicit ObstacleList(int size);

    int capacity() const { return _capacity; }
    // Element i, 0 the oldest.
    TrackObstacle* operator[](int i) const { return _trackObstacles[static_cast<std::size_t>(Slot(i))]; }
    // The ring slot that element i lives in.
    int Slot(int i) const { return (_startIndex + i) % _capacity; }

    void AddObstacle(TrackObstacle* obstacle);
    // Drops the leading obstacles placed at game distances up to `gameDistanceCutoff`, stopping
    // at the first beyond it; returns how many were dropped.
    int RemoveObstacles(float gameDistanceCutoff);

private:
    std::shared_ptr<TrackObstacle*[]> _trackObstacles;
    int _capacity = 0;
    int _startIndex = 0;
};

} // namespace Game
