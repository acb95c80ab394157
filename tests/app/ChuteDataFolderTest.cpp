/*
 * Checks that a headless launch takes its best distance from the data folder named in its options.
 * A best of 321 is stored through the game's own save code, then the program runs on that folder,
 * on another, and on the first again.
 */
#include "app/chute/ChuteOptions.h"
#include "app/chute/ChuteRun.h"
#include "support/ServicesTestSupport.h"

#include "engine/core/StartupHook.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "game/results/GameSaveData.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string HeadlessRun(const std::string& dataDir, int frames) {
    Chute::ChuteOptions options;
    options.headless = true;
    options.frames = frames;
    options.dataDir = dataDir;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(Chute::Run(options, out, err), 0) << err.str();
    return out.str();
}

TEST(ChuteDataFolder, AHeadlessRunStartsWithTheBestKeptInItsDataFolder) {
    Testing::TemporaryDataFolder folder;
    const std::string dataDir = (folder.path() / "chosen").string();
    // An earlier launch stored a best in the folder the program is told to use.
    Engine::DataFolder::SetPath(dataDir);
    Engine::StartupHook::RunAll();
    Game::GameSaveData::SetHighDistance(321);
    // Ends the launch used for the setup before the program starts its own in this process.
    Engine::StartupHook::ShutDownAll();
    Engine::Services::ShutDown();
    // Moves the process off the chosen folder, so the run must switch back through
    // options.dataDir.
    Engine::DataFolder::SetPath(folder.path().string());

    EXPECT_EQ(HeadlessRun(dataDir, 10), "best distance: 321 m\n");
    // Another folder knows nothing of it.
    EXPECT_EQ(HeadlessRun((folder.path() / "other").string(), 10), "best distance: 0 m\n");
    EXPECT_EQ(HeadlessRun(dataDir, 10), "best distance: 321 m\n");
}

} // namespace
