#pragma once

#include <filesystem>
#include <string>

namespace Chute {

// A data folder of its own while it lives, removed afterwards, so that simulated or replayed
// runs never become the player's best, preferences or leaderboard entries. What the services
// held before is written to the folder they came from first.
class ThrowawayDataFolder {
public:
    // `purpose` names the folder ("stats", "replay"), which also carries the process id.
    explicit ThrowawayDataFolder(const std::string& purpose);
    ~ThrowawayDataFolder();
    ThrowawayDataFolder(const ThrowawayDataFolder&) = delete;
    ThrowawayDataFolder& operator=(const ThrowawayDataFolder&) = delete;

private:
    std::string _previous;
    std::filesystem::path _path;
};

} // namespace Chute
