#pragma once

#include <string>

namespace Game {

class PlayerCharacterTube;

// Plain-text accounts of a run for a console: what `chute --report` prints once a simulated second
// and at the end of a headless run.
class RunReport {
public:
    RunReport() = delete;

    // Where the run is: "waiting" for the first press, "riding", "flying" (off the chute) or "dead".
    static const char* StateName(const PlayerCharacterTube& tube);
    // One line about the run right now: time (the run's once it started, as the result counts
    // it), state, game distance, speed (down the track on the water, through the air in a jump),
    // lateral position, pressure, holes and checkpoints.
    static std::string Describe(const PlayerCharacterTube& tube);
    // The run's result: how far and how long it went and how it ended (or that it goes on), with
    // the game distance exactly.
    // `finishedTime` is the run's time as the finish event gave it (the clock runs on after death).
    static std::string Result(const PlayerCharacterTube& tube, float finishedTime);
};

} // namespace Game
