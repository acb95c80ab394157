#include "ChuteProgram.h"
#include "RenderFixture.h"
#include "engine/backend/GraphicsDevice.h"
#include "support/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    const auto ride = [](const char* frames, const char* leftOut) {
        std::vector<const char*> arguments = {"--bench-render", "--autopilot", "--seed", "3", "--size", "96x160",
                                              "--frames", frames};
        if (leftOut != nullptr) {
            arguments.insert(arguments.end(), {"--leave-out", leftOut});
        }
        return Testing::RunChute(arguments);
    };
    const Testing::ChuteOutput early = ride("120", nullptr);
    const Testing::ChuteOutput dry = ride("120", "Chute/Water");
    const Testing::ChuteOutput far = ride("10800", nullptr);
    EXPECT_NE(early.out.find("120 frames at"), std::string::npos) << early.out;
    EXPECT_NE(far.out.find("300 frames at"), std::string::npos) << far.out;
    for (const Testing::ChuteOutput* run : {&early, &dry, &far}) {
        ASSERT_EQ(run->status, 0) << run->err;
        EXPECT_NE(run->out.find(" frames at 96x160 riding seed 3 from "), std::string::npos) << run->out;
        EXPECT_NE(run->out.find(" of it\n"), std::string::npos) << run->out;
    }
    // The stretch moves on down the chute; without the water's program its draws go.
    EXPECT_GT(After(early.out, " to "), After(early.out, " from ")) << early.out;
    EXPECT_LT(After(dry.out, " ms a frame), "), After(early.out, " ms a frame), ")) << dry.out << early.out;
    EXPECT_NE(dry.out.find(", without Chute/Water; floor (one draw of "), std::string::npos) << dry.out;
    // Three minutes ridden first, the stretch starts where `chute --seed 3 --autopilot` is after
    // them: the same chute, reseeded as a launch reseeds it.
    const Testing::ChuteOutput headless =
        Testing::RunChute({"--headless", "--autopilot", "--seed", "3", "--frames", "10500", "--report"});
    // "Still riding: 1906 m in ..." or "Run over: 1906 m in ...".
    const std::string riding = headless.lines().at(headless.lines().size() - 2);
    const double there = std::stod(riding.substr(riding.find(": ") + 2));
    EXPECT_GT(there, 500.0) << riding;
    EXPECT_NEAR(After(far.out, " from "), there, 1.0) << far.out << riding;

    const Testing::ChuteOutput unknown =
        Testing::RunChute({"--bench-render", "--size", "96x160", "--frames", "1", "--leave-out", "Chute/Nothing"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "chute: --leave-out names no program: \"Chute/Nothing\"\n");
}

// Left to the device, the live frames take four samples a pixel on a graphics processor and none
// on a software rasteriser, whose frame rate cannot afford them; asked for, they take what was
// asked.
TEST(RenderBenchmark, LeavesTheSamplesToTheDeviceUnlessAsked) {
    Testing::TemporaryDataFolder folder;
    bool software = false;
    {
        RenderTest::OffscreenView view;
        ASSERT_NO_FATAL_FAILURE(view.Open(16, 16));
        software = Engine::Backend::IsSoftwareRasteriser();
    }
    const Testing::ChuteOutput automatic = Testing::RunChute({"--bench-render", "--size", "96x160", "--frames", "5"});
    const Testing::ChuteOutput asked = Testing::RunChute({"--bench-render", "--size", "96x160", "--frames", "5", "--samples", "2"});
    ASSERT_EQ(automatic.status, 0) << automatic.err;
    ASSERT_EQ(asked.status, 0) << asked.err;
    EXPECT_NE(automatic.out.find(software ? ", 0 samples a pixel" : ", 4 samples a pixel"), std::string::npos) << automatic.out;
    EXPECT_NE(asked.out.find(", 2 samples a pixel"), std::string::npos) << asked.out;
}

} // namespace
