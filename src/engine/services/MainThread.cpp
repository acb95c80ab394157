/*
 * Keeps posted calls in one list and runs them from another, swapping the two at the start of each
 * round. There is no lock, so Post and RunPosted must be used from the same thread.
 */
#include "engine/services/MainThread.h"

#include <vector>

namespace Engine {
namespace {

std::vector<std::function<void()>>& posted() {
    static std::vector<std::function<void()>> calls;
    return calls;
}

std::vector<std::function<void()>>& running() {
    static std::vector<std::function<void()>> calls;
    return calls;
}

} // namespace

MainThread& MainThread::instance() {
    static MainThread mainThread;
    return mainThread;
}

void MainThread::Step(FramePhase) {
    if (hasPosted()) {
        RunPosted();
    }
}

void MainThread::Post(std::function<void()> call) {
    posted().push_back(std::move(call));
}

bool MainThread::hasPosted() {
    return !posted().empty();
}

void MainThread::RunPosted() {
    static bool runningNow = false;
    if (runningNow) {
        return; // a posted call asked again: its round is already running
    }
    runningNow = true;
    std::vector<std::function<void()>>& batch = running();
    // If A posts C while A and B run, C lands in the other list, so the loop's iterators stay
    // valid.
    batch.swap(posted());
    for (auto& call : batch) {
        call();
    }
    batch.clear();
    runningNow = false;
}

void MainThread::DropPosted() {
    // A round already under way still finishes its own batch.
    posted().clear();
}

} // namespace Engine
