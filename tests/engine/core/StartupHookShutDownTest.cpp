#include "engine/core/StartupHook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

void StartA() { calls().push_back("start A"); }
void StopA() { calls().push_back("stop A"); }
void StartB() { calls().push_back("start B"); }
void StopB() { calls().push_back("stop B"); }
bool& forGoodRan() {
    static bool ran = false;
    return ran;
}
bool hookForGoodRan() { return forGoodRan(); }
void StartForGood() {
    forGoodRan() = true;
    calls().push_back("start for good");
}

Engine::StartupHook hookA{&StartA, &StopA};
Engine::StartupHook hookB{&StartB, &StopB};
Engine::StartupHook hookForGood{&StartForGood};

TEST(StartupHook, ShutDownStopsTheLastStartedFirstAndLetsThoseHooksStartAgain) {
    // From a known state, whichever test (or earlier run of this one) started the hooks before.
    Engine::StartupHook::ShutDownAll();
    calls().clear();
    const bool forGoodRanBefore = hookForGoodRan();
    Engine::StartupHook::RunAll();
    const std::vector<std::string> started = calls();
    // The hook without a shut-down runs once per process.
    ASSERT_EQ(started.size(), forGoodRanBefore ? 2u : 3u);
    calls().clear();

    Engine::StartupHook::ShutDownAll();
    // Shut-downs run in the reverse order of the starts; a hook without one is left alone.
    std::vector<std::string> expected;
    for (auto it = started.rbegin(); it != started.rend(); ++it) {
        if (*it != "start for good") {
            expected.push_back("stop " + it->substr(6));
        }
    }
    EXPECT_EQ(calls(), expected);
    calls().clear();

    Engine::StartupHook::RunAll();
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "start for good"), 0);
    Engine::StartupHook::ShutDownAll();
}

} // namespace
