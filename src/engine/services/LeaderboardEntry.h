#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// One reported score of a leaderboard.
struct LeaderboardEntry {
    std::string leaderboardId;
    std::string player;
    std::int64_t score = 0;
    // UTC ticks of the report.
    std::int64_t reportedAt = 0;
};

} // namespace Engine
