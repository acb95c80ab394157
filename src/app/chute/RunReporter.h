#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <iosfwd>

namespace Chute {

// What the program prints about the runs it plays, headless or in a window. With `everySecond`
// (--report): the seed first, then a line about the run once a second (of the game's clock while
// the tube waits, of the run's own clock once it rides) and one at the moment it ends. With
// `results`: each finished run's result and the best distance as it ends, and at the end the
// state of a run still under way. Either way the end gives the best distance kept in the data
// folder, unless a finished run just gave it, saying that it is unchanged when a run did not
// finish. The scene's tube is looked up afresh (a restart loads the scene again).
class RunReporter {
public:
    RunReporter(std::ostream& out, bool everySecond, bool results);
    ~RunReporter();
    RunReporter(const RunReporter&) = delete;
    RunReporter& operator=(const RunReporter&) = delete;

    void Begin(std::uint32_t seed);
    // After every frame.
    void FrameDone();
    // After the last frame.
    void End();

    // How many runs have ended since Begin, and the time the last of them took.
    int finishedRuns() const { return _finishedRuns; }
    float finishedTime() const { return _finishedTime; }

private:
    void Finished(int distance, float time);

    std::ostream& _out;
    bool _everySecond;
    bool _results;
    // A finish raised during the frame, printed once the frame is done.
    bool _finishPending = false;
    float _finishedTime = 0.0f;
    int _finishedRuns = 0;
    // The best before the run that finished, to tell a new best.
    int _bestBefore = 0;
    // The whole seconds last printed, and of which clock (the run's or the game's).
    int _lastSecond = 0;
    bool _runClock = false;
};

} // namespace Chute
