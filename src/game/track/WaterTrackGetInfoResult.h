#pragma once

#include "game/track/WaterTrackGetInfoResultType.h"

namespace Game {

class WaterTrack;

// The outcome of a track query: the piece that answered (or none) and where the point lies.
struct WaterTrackGetInfoResult {
    WaterTrack* track = nullptr;
    WaterTrackGetInfoResultType type = WaterTrackGetInfoResultType::None;

    // No piece, `None`: the result no query filled.
    static const WaterTrackGetInfoResult defaultResult;
};

inline const WaterTrackGetInfoResult WaterTrackGetInfoResult::defaultResult{};

} // namespace Game
