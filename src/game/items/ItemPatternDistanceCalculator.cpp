/*
 * Computes the difficulty distance used to pick item patterns, and its lower bound, from a track
 * distance and two ranges.
 */
#include "game/items/ItemPatternDistanceCalculator.h"

#include "engine/content/FieldVisitor.h"

#include <algorithm>

namespace Game {

float ItemPatternDistanceCalculator::GetItemPatternDistance(float trackDistance, float gameDistance) const {
    // gameDistance − trackDistance is the game distance at which the section began.
    return trackDistance + _gameDistanceOffsetRange.Lerp(_gameDistanceRange.InverseLerp(gameDistance - trackDistance));
}

float ItemPatternDistanceCalculator::LowestItemPatternDistance(float trackDistance) const {
    // The offset range may run downwards: with offsets from 50 to -20 and a track distance of 30,
    // the lowest is 10.
    return trackDistance + std::min(_gameDistanceOffsetRange.min, _gameDistanceOffsetRange.max);
}

void ItemPatternDistanceCalculator::Fields(Engine::FieldVisitor& visitor) {
    visitor("_gameDistanceRange", _gameDistanceRange);
    visitor("_gameDistanceOffsetRange", _gameDistanceOffsetRange);
}

} // namespace Game
