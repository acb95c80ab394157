/*
 * Turns the launch settings a recording needs into named whole numbers and back into options.
 * Values and Apply share the keys below, so a setting added to one needs its counterpart in the
 * other.
 */
#include "app/chute/RecordedLaunch.h"

#include "game/results/DailyChute.h"

namespace Chute {
namespace {

// These names are stored in recordings: after a rename, Apply would pass over the value in older
// ones.
constexpr std::string_view repeatChuteKey = "repeatChute";
constexpr std::string_view dailyKey = "daily";
constexpr std::string_view dayKey = "day";
constexpr std::string_view loadsKey = "loads";
constexpr std::string_view runsKey = "runs";

} // namespace

std::vector<std::pair<std::string, int>> RecordedLaunch::Values(const RunSeeds::State& seeds, bool daily,
                                                                std::string_view day) {
    // The seed is not among the values, as the recording holds it in a field of its own. Counts
    // above the int range survive the round trip: 4294967295 is stored as -1 and cast back to
    // 4294967295.
    return {{std::string(repeatChuteKey), seeds.repeats ? 1 : 0},
            {std::string(dailyKey), daily ? 1 : 0},
            {std::string(dayKey), Game::DailyChute::DateNumber(day)},
            {std::string(loadsKey), static_cast<int>(seeds.loads)},
            {std::string(runsKey), static_cast<int>(seeds.runs)}};
}

// A key that is absent leaves its option as it was, and of a repeated key the last value counts.
void RecordedLaunch::Apply(const std::vector<std::pair<std::string, int>>& values, ChuteOptions& options) {
    for (const auto& [key, value] : values) {
        if (key == repeatChuteKey) {
            options.repeatChute = value != 0;
        } else if (key == dailyKey) {
            options.daily = value != 0;
        } else if (key == dayKey) {
            options.dailyDate = Game::DailyChute::DateOfNumber(value);
        } else if (key == loadsKey) {
            options.loadsBefore = static_cast<std::uint32_t>(value);
        } else if (key == runsKey) {
            options.runsBefore = static_cast<std::uint32_t>(value);
        }
    }
}

} // namespace Chute
