#pragma once

#include "engine/content/DataAsset.h"
#include "utilities/FloatRange.h"

#include <string>
#include <vector>

namespace Game {

class TrackItemPattern;
class TrackItemPatternCollection;

// The patterns of one stretch of difficulty: every pattern in the resource folder `_path` serves
// difficulty distances strictly inside `_distanceRange` (a maximum not above the minimum leaves
// the group without an upper end).
//
//   { "type": "TrackItemPatternDifficultyGroup", "fields": {
//       "_distanceRange": { "min": 150, "max": 400 }, "_path": "data/patterns/medium" } }
class TrackItemPatternDifficultyGroup : public Engine::DataAsset {
public:
    // Every difficulty group anywhere in the content folder, in load (path) order, and their
    // patterns. A group or pattern that cannot be loaded leaves the collection empty, with the
    // content error logged.
    static TrackItemPatternCollection GetPatternCollection();

    // Every pattern in the folder `_path` (the whole content folder for an empty path), sorted
    // by path; none when the folder cannot be loaded (the loader logs why).
    std::vector<TrackItemPattern*> GetPatterns() const;

    const Utilities::FloatRange& distanceRange() const { return _distanceRange; }
    const std::string& path() const { return _path; }

    void Fields(Engine::FieldVisitor& visitor) override;

private:
    Utilities::FloatRange _distanceRange;
    std::string _path;
};

} // namespace Game
