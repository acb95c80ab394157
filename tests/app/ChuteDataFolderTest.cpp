#include "app/chute/ChuteOptions.h"
#include "app/chute/ChuteRun.h"
#include "support/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string HeadlessRun(const std::string& dataDir, int frames, bool autopilot) {
    Chute::ChuteOptions options;
    options.headless = true;
    options.autopilot = autopilot;
    options.frames = frames;
    options.dataDir = dataDir;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(Chute::Run(options, out, err), 0) << err.str();
    return out.str();
}

TEST(ChuteDataFolder, TheBestDistanceOfAHeadlessRunIsKeptForTheNextLaunch) {
    Testing::TemporaryDataFolder folder;
    const std::string dataDir = (folder.path() / "chosen").string();
    // The autopilot rides the seeded chute until it runs out of pressure.
    const std::string first = HeadlessRun(dataDir, 60 * 180, true);
    ASSERT_EQ(first.rfind("best distance: ", 0), 0u) << first;
    EXPECT_NE(first, "best distance: 0 m\n");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "chosen" / "GameSaveData.dat"));
    // A launch that finishes no run starts with the best of the one before.
    EXPECT_EQ(HeadlessRun(dataDir, 10, false), first);
}

} // namespace
