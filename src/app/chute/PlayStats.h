#pragma once

#include "app/chute/ChuteOptions.h"
#include "app/chute/PlayStatsSummary.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace Chute {

// Plays one seeded run of a scene headless, from a fresh load, until the tube dies or
// `frameCap` frames of 1/60 s have passed: with the scene's autopilot, or doing nothing at all
// but the one press that starts the run. None, with one line in `error`, when the scene does not
// load or has no tube (or no autopilot to play it).
std::optional<PlayedRun> PlayRun(const std::string& scene, std::uint32_t seed, bool autopilot, int frameCap,
                                 std::string& error);

// `chute --stats N`: N seeded runs with the autopilot and N doing nothing, each run's line and
// then the summary of each set. Plays in a throwaway data folder unless --data-dir names one, so
// simulated runs never become the player's best.
int RunPlayStats(const ChuteOptions& options, const std::string& scene, std::ostream& out, std::ostream& err);

} // namespace Chute
