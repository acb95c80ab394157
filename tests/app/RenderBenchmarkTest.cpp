#include "ChuteProgram.h"
#include "support/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a frame draws on average: the end of the benchmark's line.
std::string DrawnAFrame(const std::string& line) {
    return line.substr(line.find(" ms a frame)"));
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

} // namespace
