/*
 * Flattens the patterns of all difficulty groups into one list, with a range per group marking its
 * slice and the distances it serves. GetPattern filters those ranges by distance and draws one
 * index across the matching slices. FindUncoveredDistances walks the same ranges to describe the
 * first gap. Both treat the ends of a range as outside it, so they agree on what is covered.
 */
#include "game/items/TrackItemPatternCollection.h"

#include "engine/core/Random.h"
#include "game/items/TrackItemPatternDifficultyGroup.h"

#include <algorithm>
#include <limits>

namespace Game {

namespace {

constexpr float openEnd = std::numeric_limits<float>::max();

std::string Number(float value) {
    if (value == openEnd) {
        return "no end";
    }
    std::string text = std::to_string(value);
    // 150.000000 shrinks to "150." and then loses its point, while 0.500000 becomes 0.5.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

} // namespace

TrackItemPatternCollection::TrackItemPatternCollection(
    const std::vector<TrackItemPatternDifficultyGroup*>& difficultyGroups) {
    for (const TrackItemPatternDifficultyGroup* group : difficultyGroups) {
        if (group == nullptr) {
            continue;
        }
        DifficultyGroupRange range;
        range.startIndex = static_cast<int>(patterns.size());
        for (TrackItemPattern* pattern : group->GetPatterns()) {
            patterns.push_back(pattern);
        }
        range.count = static_cast<int>(patterns.size()) - range.startIndex;
        range.distanceRange = group->distanceRange();
        // Equal ends count as open too. Only the copy in `range` changes, so the asset keeps its
        // authored maximum.
        if (!(range.distanceRange.max > range.distanceRange.min)) {
            range.distanceRange.max = openEnd;
        }
        _difficultyGroupRanges.push_back(range);
    }
    // Room for every group matching at once lets GetPattern write by index without growing the
    // vector.
    _validGroupRanges.resize(_difficultyGroupRanges.size());
}

TrackItemPattern* TrackItemPatternCollection::GetPattern(float gameDistance) {
    std::size_t valid = 0;
    int total = 0;
    for (const DifficultyGroupRange& range : _difficultyGroupRanges) {
        if (range.distanceRange.min < gameDistance && gameDistance < range.distanceRange.max) {
            _validGroupRanges[valid++] = range;
            total += range.count;
        }
    }
    if (valid == 0) {
        return nullptr;
    }
    // Patterns weigh the same, so a larger group is chosen more often. With matching groups of 3
    // and 2 patterns, a pick of 4 passes the first group, becomes 1 and takes the second pattern
    // of the second group.
    int pick = Engine::Random::Range(0, total);
    for (std::size_t i = 0; i < valid; ++i) {
        const DifficultyGroupRange& range = _validGroupRanges[i];
        if (pick < range.count) {
            return patterns[static_cast<std::size_t>(range.startIndex + pick)];
        }
        pick -= range.count;
    }
    return nullptr;
}

std::string TrackItemPatternCollection::FindUncoveredDistances(float lowest) const {
    float covered = lowest;
    for (;;) {
        // Of the groups that hold `covered` strictly inside, the one reaching furthest.
        float reach = covered;
        for (const DifficultyGroupRange& range : _difficultyGroupRanges) {
            if (range.count > 0 && range.distanceRange.min < covered && covered < range.distanceRange.max) {
                reach = std::max(reach, range.distanceRange.max);
            }
        }
        if (reach == openEnd) {
            return {};
        }
        if (reach > covered) {
            // The end just reached lies outside its own range, so another group must hold it on
            // the next pass. Ranges of -1 to 200 and 150 to 400 carry a start of 0 to 200 and then
            // to 400.
            covered = reach;
            continue;
        }
        // Nothing holds `covered`: the gap runs up to the next group's start, that start included.
        float next = openEnd;
        for (const DifficultyGroupRange& range : _difficultyGroupRanges) {
            // Equality matters: if one range ends at 200 and the next starts there, the gap is
            // that single point, reported as 200 to 200.
            if (range.count > 0 && range.distanceRange.min >= covered) {
                next = std::min(next, range.distanceRange.min);
            }
        }
        if (next == openEnd) {
            return "the difficulty groups cover no distance from " + Number(covered) + " on";
        }
        return "the difficulty groups leave the distances " + Number(covered) + " to " + Number(next) +
               " uncovered (ranges hold only their inside: neighbouring groups must overlap)";
    }
}

} // namespace Game
