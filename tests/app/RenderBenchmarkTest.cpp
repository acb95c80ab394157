#include "ChuteProgram.h"
#include "support/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a frame draws on average: the end of the benchmark's line.
std::string DrawnAFrame(const std::string& line) {
    const std::size_t from = line.find(" ms a frame)");
    return line.substr(from, line.find("; floor") - from);
}

// The flight starts over rather than leaving the stretch of track the scene laid, so a longer
// benchmark draws what a shorter one does, frame for frame; and it draws at the size asked for.
TEST(RenderBenchmark, DrawsAtTheSizeAskedForAndKeepsItsFlightOverTheTrackHoweverLong) {
    Testing::TemporaryDataFolder folder;
    const Testing::ChuteOutput one = Testing::RunChute({"--bench-render", "--size", "96x160", "--frames", "300"});
    const Testing::ChuteOutput three = Testing::RunChute({"--bench-render", "--size", "96x160", "--frames", "900"});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_NE(one.out.find("300 frames at 96x160"), std::string::npos) << one.out;
    EXPECT_EQ(DrawnAFrame(three.out), DrawnAFrame(one.out));
}

// A number printed right after `label` in the benchmark's line.
double After(const std::string& line, const std::string& label) {
    const std::size_t at = line.find(label);
    return at == std::string::npos ? -1.0 : std::stod(line.substr(at + label.size()));
}

// Ridden by the autopilot, the benchmark draws the last stretch of the frames asked for, live,
// and says where on the run it was; a program left out draws nothing (the water's draws go),
// and a name no program has is refused; every line ends with the floor and the share of it.
TEST(RenderBenchmark, RidesTheRunToTheStretchItTimesAndLeavesOutWhatItIsTold) {
    Testing::TemporaryDataFolder folder;
    const Testing::ChuteOutput ridden =
        Testing::RunChute({"--bench-render", "--autopilot", "--seed", "3", "--size", "96x160", "--frames", "420"});
    const Testing::ChuteOutput dry = Testing::RunChute({"--bench-render", "--autopilot", "--seed", "3", "--size",
                                                        "96x160", "--frames", "420", "--leave-out", "Chute/Water"});
    ASSERT_EQ(ridden.status, 0) << ridden.err;
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_NE(ridden.out.find("300 frames at 96x160 riding seed 3 from "), std::string::npos) << ridden.out;
    // 120 frames ridden first: the stretch starts a good way down the chute and moves on.
    const double from = After(ridden.out, " from ");
    EXPECT_GT(from, 5.0) << ridden.out;
    EXPECT_GT(After(ridden.out, " to "), from) << ridden.out;
    EXPECT_LT(After(dry.out, " ms a frame), "), After(ridden.out, " ms a frame), ")) << dry.out << ridden.out;
    EXPECT_NE(dry.out.find(", without Chute/Water; floor (one draw of "), std::string::npos) << dry.out;
    EXPECT_NE(ridden.out.find(" of it\n"), std::string::npos) << ridden.out;

    const Testing::ChuteOutput unknown =
        Testing::RunChute({"--bench-render", "--size", "96x160", "--frames", "1", "--leave-out", "Chute/Nothing"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "chute: --leave-out names no program: \"Chute/Nothing\"\n");
}

} // namespace
