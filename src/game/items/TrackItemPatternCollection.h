#pragma once

#include "utilities/FloatRange.h"

#include <string>
#include <vector>

namespace Game {

class TrackItemPattern;
class TrackItemPatternDifficultyGroup;

// Where one difficulty group's patterns lie in the collection and the distances it serves (an
// open upper end is the largest finite float).
struct DifficultyGroupRange {
    Utilities::FloatRange distanceRange;
    int startIndex = 0;
    int count = 0;
};

// The run's patterns, group after group, and the choice among them by difficulty distance.
class TrackItemPatternCollection {
public:
    // All patterns of all groups, group after group in the groups' order.
    std::vector<TrackItemPattern*> patterns;

    TrackItemPatternCollection() = default;
    explicit TrackItemPatternCollection(const std::vector<TrackItemPatternDifficultyGroup*>& difficultyGroups);

    // A pattern drawn evenly from every group whose range strictly contains `gameDistance` (the
    // difficulty distance); none when no group does. Allocates nothing.
    TrackItemPattern* GetPattern(float gameDistance);

    const std::vector<DifficultyGroupRange>& difficultyGroupRanges() const { return _difficultyGroupRanges; }

    // What the groups leave uncovered of the difficulty distances from `lowest` on (a group
    // covers only the inside of its range, so neighbouring groups must overlap); empty when
    // every such distance has a group with at least one pattern.
    std::string FindUncoveredDistances(float lowest) const;

private:
    std::vector<DifficultyGroupRange> _difficultyGroupRanges;
    std::vector<DifficultyGroupRange> _validGroupRanges;
};

} // namespace Game
