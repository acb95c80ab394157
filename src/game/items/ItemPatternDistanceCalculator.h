#pragma once

#include "utilities/FloatRange.h"

namespace Engine {
class FieldVisitor;
}

namespace Game {

// Turns a place in the run into a pattern-difficulty distance: the track distance covered inside
// the current section, plus an offset set by the game distance at which that section began
// (`_gameDistanceRange` of section starts maps onto `_gameDistanceOffsetRange`, both clamped).
struct ItemPatternDistanceCalculator {
    Utilities::FloatRange _gameDistanceRange;
    Utilities::FloatRange _gameDistanceOffsetRange;

    float GetItemPatternDistance(float trackDistance, float gameDistance) const;
    // The smallest difficulty distance a section can ask for from track distance `trackDistance`
    // on: the smaller end of the offset range plus that distance.
    float LowestItemPatternDistance(float trackDistance) const;

    void Fields(Engine::FieldVisitor& visitor);
};

} // namespace Game
