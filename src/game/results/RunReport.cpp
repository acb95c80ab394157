#include "game/results/RunReport.h"

#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"
#include "game/tube/PlayerCharacterTube.h"

#include <cstdio>

namespace Game {

const char* RunReport::StateName(const PlayerCharacterTube& tube) {
    if (tube.dead()) {
        return "dead";
    }
    if (!tube.startInput) {
        return "waiting";
    }
    return tube.onTrack() ? "riding" : "flying";
}

std::string RunReport::Describe(const PlayerCharacterTube& tube) {
    char line[160];
    // The run's own clock once it started (as the result counts it), the game's before.
    const float time = tube.startInput ? tube.runTime() : Engine::Time::time();
    // On the water the speed down the track; in the air the speed the tube flies at.
    const float speed = tube.onTrack() ? tube.velocity().z : Engine::Vec::Magnitude(tube.velocity());
    std::snprintf(line, sizeof line, "%6.1f s  %-7s %6d m  %5.1f m/s  x %+5.2f m  pressure %3d%%  holes %d  checkpoints %d",
                  time, StateName(tube), Engine::Scalar::RoundToInt(tube.totalDistanceTraveled()), speed,
                  tube.trackInfo().trackPosition.x,
                  Engine::Scalar::RoundToInt(tube.normalizedPressure() * 100.0f), tube.holes(), tube.segmentIndex());
    return line;
}

std::string RunReport::Result(const PlayerCharacterTube& tube, float finishedTime) {
    char line[224];
    const float distance = tube.totalDistanceTraveled();
    const int metres = Engine::Scalar::RoundToInt(distance);
    // The game distance to the last bit too (nine digits tell every float apart; the hex form is
    // exact), so that two runs can be compared.
    const double exact = distance;
    if (tube.dead()) {
        std::snprintf(line, sizeof line, "Run over: %d m in %.1f s, %d checkpoints, %d holes, %s; game distance %.9g m (%a)",
                      metres, finishedTime, tube.segmentIndex(), tube.holes(), DeathCauseName(tube.deathCause()), exact,
                      exact);
    } else if (!tube.startInput) {
        std::snprintf(line, sizeof line, "No run: the tube is still waiting for the first press");
    } else {
        std::snprintf(line, sizeof line, "Still riding: %d m in %.1f s, %d checkpoints, %d holes; game distance %.9g m (%a)",
                      metres, tube.runTime(), tube.segmentIndex(), tube.holes(), exact, exact);
    }
    return line;
}

} // namespace Game
