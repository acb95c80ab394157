// What `chute --report` prints, headless and in a window, and how a headless launch plays one
// whole run.
#include "ChuteProgram.h"
#include "support/ScopedEnvironment.h"
#include "support/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Testing::RunChute;

// The time a report line begins with, or a result's "in T s".
double TimeOf(const std::string& line) {
    const std::size_t in = line.find(" in ");
    return std::stod(in != std::string::npos ? line.substr(in + 4) : line);
}

// The speed a report line gives.
double SpeedOf(const std::string& line) {
    const std::size_t unit = line.find(" m/s");
    return std::stod(line.substr(line.rfind(' ', unit - 1)));
}

bool StartsWith(const std::string& line, const std::string& start) {
    return line.rfind(start, 0) == 0;
}

TEST(ChuteReport, OneWholeRunNamesItsSeedFliesAtItsSpeedAndEndsOnItsResultAndTheNewBest) {
    Testing::TemporaryDataFolder folder;
    const Testing::ChuteOutput run = RunChute({"--headless", "--autopilot", "--report", "--one-run", "--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = run.lines();
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "seed 5 (chute --seed 5 rides this chute again)");
    const std::size_t last = lines.size() - 1;
    // The end: the moment the run ended, its result at that time, and the best it set.
    ASSERT_TRUE(StartsWith(lines[last - 1], "Run over: ")) << run.out;
    EXPECT_NE(lines[last - 2].find(" dead "), std::string::npos) << lines[last - 2];
    EXPECT_NEAR(TimeOf(lines[last - 2]), TimeOf(lines[last - 1]), 0.051);
    const std::string metres = lines[last - 1].substr(10, lines[last - 1].find(" m ") - 10);
    EXPECT_EQ(lines[last], "best distance: " + metres + " m (a new best)");
    // A line a second of the run's clock; the jumps fly at the tube's speed.
    int flying = 0;
    for (std::size_t i = 1; i + 2 < last; ++i) {
        if (lines[i].find(" flying ") != std::string::npos) {
            ++flying;
            EXPECT_GT(SpeedOf(lines[i]), 5.0) << lines[i];
        }
    }
    EXPECT_GT(flying, 0) << run.out;
    EXPECT_NEAR(TimeOf(lines[last - 3]) - TimeOf(lines[last - 4]), 1.0, 0.051);
}

TEST(ChuteReport, ARunCutShortSaysSoAndThatTheBestIsUnchanged) {
    Testing::TemporaryDataFolder folder;
    const Testing::ChuteOutput run = RunChute({"--headless", "--autopilot", "--report", "--frames", "600", "--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = run.lines();
    ASSERT_GT(lines.size(), 3u);
    const std::size_t last = lines.size() - 1;
    EXPECT_EQ(lines[last], "best distance: 0 m (unchanged: this run did not finish)");
    ASSERT_TRUE(StartsWith(lines[last - 1], "Still riding: ")) << run.out;
    // The last line a second before the end counts the same clock as the result.
    EXPECT_NEAR(TimeOf(lines[last - 1]) - TimeOf(lines[last - 2]), 0.5, 0.51);
}

TEST(ChuteReport, InAWindowTooTheReportPrintsTheSeedTheRunAndItsResult) {
    Testing::TemporaryDataFolder folder;
    // A window nobody sees, and no sound.
    const Testing::ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
    const Testing::ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    const Testing::ChuteOutput run = RunChute({"--autopilot", "--report", "--frames", "150", "--seed", "5", "--size", "160x120"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = run.lines();
    ASSERT_GE(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines.front(), "seed 5 (chute --seed 5 rides this chute again)");
    EXPECT_NE(lines[1].find(" riding "), std::string::npos) << run.out;
    EXPECT_TRUE(StartsWith(lines.back(), "best distance: ")) << run.out;
}

} // namespace
