#pragma once

#include "engine/math/Vector.h"

namespace Game {

class WaterTrack;

// Where placing a pattern stopped: the piece it ended on (none when a query ran past the laid
// track), the track distance at which the next pattern may begin, and the world position of the
// last track query (the generator measures the next spawn point's distance from the tube by it).
struct TrackItemPatternResult {
    WaterTrack* track = nullptr;
    float distance = 0.0f;
    Engine::Vector3 worldPosition{0.0f};

    static const TrackItemPatternResult none;
};

inline const TrackItemPatternResult TrackItemPatternResult::none{};

} // namespace Game
