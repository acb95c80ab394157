/*
 * Turns the finish event and the state of the tube into printed lines. The event handler only
 * leaves a note; FrameDone prints it, or else checks whether a new second has begun, and End
 * flushes what is left before the closing line. Begin has to come before the first run ends, as it
 * sets the best that results are compared with.
 */
#include "app/chute/RunReporter.h"

#include "engine/core/FindObjects.h"
#include "engine/core/Time.h"
#include "game/results/GameSaveData.h"
#include "game/results/RunReport.h"
#include "game/tube/PlayerCharacterTube.h"

#include <cmath>
#include <ostream>

namespace Chute {

RunReporter::RunReporter(std::ostream& out, bool everySecond, bool results)
    : _out(out), _everySecond(everySecond), _results(results) {
    Game::PlayerCharacterTube::onFinishGame.Subscribe<&RunReporter::Finished>(this);
}

RunReporter::~RunReporter() {
    Game::PlayerCharacterTube::onFinishGame.Unsubscribe<&RunReporter::Finished>(this);
}

void RunReporter::Begin(std::uint32_t seed) {
    _bestBefore = Game::GameSaveData::highDistance();
    if (_everySecond) {
        _out << "seed " << seed << " (chute --seed " << seed << " rides this chute again)\n";
    }
}

void RunReporter::Finished(int, float time) {
    _finishPending = true;
    _finishedTime = time;
}

void RunReporter::FrameDone() {
    if (!_everySecond && !_finishPending) {
        return;
    }
    const auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
    // Without a tube a pending finish stays pending and is tried again at the next call.
    if (tube == nullptr) {
        return;
    }
    if (_finishPending) {
        _finishPending = false;
        ++_finishedRuns;
        if (_everySecond) {
            _out << Game::RunReport::Describe(*tube) << '\n';
        }
        if (_results) {
            const int best = Game::GameSaveData::highDistance();
            _out << Game::RunReport::Result(*tube, _finishedTime) << '\n'
                 << "best distance: " << best << " m" << (best > _bestBefore ? " (a new best)" : "") << '\n';
            // The next run is compared with this. From 100 m, a run to 120 prints a new best; one
            // to 110 after it leaves the best at 120 and prints none.
            _bestBefore = best;
        }
        return;
    }
    // Nothing more until the next run: the run's clock counts on over the game-over screen.
    if (tube->dead()) {
        return;
    }
    const bool runClock = tube->startInput;
    // The two clocks count separately. Without the reset, a tube that idled for 12 seconds would
    // print nothing of its run until second 13.
    if (runClock != _runClock) {
        _runClock = runClock;
        _lastSecond = 0;
    }
    // A hair over, so that a float clock a rounding short of a whole second counts it.
    const auto second = static_cast<int>(std::floor((runClock ? tube->runTime() : Engine::Time::time()) + 1e-4f));
    if (second > _lastSecond) {
        _lastSecond = second;
        _out << Game::RunReport::Describe(*tube) << '\n';
    }
}

void RunReporter::End() {
    FrameDone();
    const auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
    // An idle tube counts as under way too, so its state is printed; startInput below tells
    // whether a run had begun.
    const bool underWay = tube != nullptr && !tube->dead();
    if (!underWay && _results && _finishedRuns > 0) {
        return; // the last run's result and best are printed
    }
    if (underWay && _results) {
        _out << Game::RunReport::Result(*tube, 0.0f) << '\n';
    }
    _out << "best distance: " << Game::GameSaveData::highDistance() << " m"
         << (underWay && tube->startInput ? " (unchanged: this run did not finish)" : "") << '\n';
}

} // namespace Chute
