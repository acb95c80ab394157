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
void StartForGood() { calls().push_back("start for good"); }

Engine::StartupHook hookA{&StartA, &StopA};
Engine::StartupHook hookB{&StartB, &StopB};
Engine::StartupHook hookForGood{&StartForGood};

TEST(StartupHook, ShutDownStopsTheLastStartedFirstAndLetsThoseHooksStartAgain) {
    Engine::StartupHook::RunAll();
    const std::vector<std::string> started = calls();
    ASSERT_EQ(started.size(), 3u);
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
