#pragma once

#include "app/chute/ChuteOptions.h"
#include "app/chute/RunSeeds.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Chute {

// What a recording keeps of the launch that neither its seed nor its input says, as named whole
// numbers: whether every run rides one chute ("repeatChute"), whether the runs ride the daily
// chute ("daily") and the day whose chute the idle screen offers ("day", YYYYMMDD), and how many
// scene loads and runs came before the recording started ("loads", "runs": 0 for a whole launch).
class RecordedLaunch {
public:
    RecordedLaunch() = delete;

    static std::vector<std::pair<std::string, int>> Values(const RunSeeds::State& seeds, bool daily,
                                                           std::string_view day);
    // Sets what the values say in the options a replay runs with (unknown names are passed over).
    static void Apply(const std::vector<std::pair<std::string, int>>& values, ChuteOptions& options);
};

} // namespace Chute
