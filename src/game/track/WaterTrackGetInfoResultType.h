#pragma once

namespace Game {

// Where a track query found the point. `None` is never produced by a query: it marks a result
// that no query filled.
enum class WaterTrackGetInfoResultType : int {
    None = 0,
    OnTrack = 1,
    // Before the start of a chain that has no earlier piece.
    OffBack = 2,
    // Past the end of a chain that has no later piece.
    OffFront = 3,
    // Beyond an open side.
    OffLeft = 4,
    OffRight = 5,
};

} // namespace Game
