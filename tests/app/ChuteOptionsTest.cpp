/*
 * Checks how the command line becomes a ChuteOptions, and what the program says when it cannot.
 * Accepted command lines are compared field by field, refused ones by their exact error text. The
 * last test skips the parser: it calls Run with the help field set, then ResolveScene with a scene
 * path, a path to no file and a plain scene name.
 */
#include "app/chute/ChuteOptions.h"
#include "app/chute/ChuteRun.h"
#include "engine/services/DataFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Chute::ChuteOptions;

// Takes the vector by value so that a test can pass a braced list of literals. The error text is
// filled in for the caller to print or compare.
bool Parse(std::vector<const char*> arguments, ChuteOptions& options, std::string& error) {
    return Chute::ParseOptions(arguments, options, error);
}

TEST(ChuteOptions, EveryFlagIsReadWithItsValue) {
    ChuteOptions options;
    std::string error;
    // The seed is 4294967295, the largest unsigned 32-bit value, so reading it through a signed
    // int would lose it. --one-run is accepted here because --headless is given as well.
    ASSERT_TRUE(Parse({"--headless", "--frames", "120", "--seed", "4294967295", "--scene", "Menu", "--screenshot",
                       "shot.png", "--data-dir", "/tmp/chute-data", "--bench-render", "--size", "720x1280", "--autopilot", "--report", "--stats", "20",
                       "--one-run"},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.scene, "Menu");
    EXPECT_EQ(options.screenshot, "shot.png");
    EXPECT_EQ(options.dataDir, "/tmp/chute-data");
    EXPECT_TRUE(options.benchRender);
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    EXPECT_TRUE(options.autopilot);
    EXPECT_TRUE(options.report);
    EXPECT_EQ(options.stats, 20);
    EXPECT_TRUE(options.seedGiven);
    EXPECT_TRUE(options.oneRun);

    // --screen gets a launch of its own because it is refused beside --stats, which the command
    // line above carries.
    ChuteOptions screen;
    ASSERT_TRUE(Parse({"--headless", "--screen", "gameover", "--screenshot", "over.png"}, screen, error)) << error;
    EXPECT_EQ(screen.screen, "gameover");

    // Recording, replaying and verifying are parsed apart, each with flags it can be combined
    // with: --record refuses --stats, --replay refuses --seed and --autopilot among others, and
    // --verify is shown with --headless alone.
    ChuteOptions recorded;
    ASSERT_TRUE(Parse({"--record", "run.chr", "--autopilot"}, recorded, error)) << error;
    EXPECT_EQ(recorded.record, "run.chr");
    ChuteOptions replay;
    ASSERT_TRUE(Parse({"--replay", "run.chr", "--headless", "--report"}, replay, error)) << error;
    EXPECT_EQ(replay.replay, "run.chr");
    ChuteOptions verify;
    ASSERT_TRUE(Parse({"--verify", "run.chr", "--headless"}, verify, error)) << error;
    EXPECT_EQ(verify.verify, "run.chr");

    ChuteOptions defaults;
    ASSERT_TRUE(Parse({}, defaults, error));
    EXPECT_FALSE(defaults.headless);
    // An absent frame count is kept distinct from 0, since --frames accepts 0 as a value.
    EXPECT_FALSE(defaults.frames.has_value());
    EXPECT_EQ(defaults.scene, "Game");
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 720);
    EXPECT_FALSE(defaults.autopilot);
    EXPECT_EQ(defaults.stats, 0);
    // Stays false without --seed, so a seed the user chose can be told from one that was not
    // given.
    EXPECT_FALSE(defaults.seedGiven);
}

TEST(ChuteOptions, ABadFlagOrValueIsOneLine) {
    // Each row pairs a command line with its whole error message. Several sit right at a limit:
    // 4294967296 is one more than the largest seed, --stats 0 is one less than the smallest count,
    // and "12x" and "720x1280x3" begin as valid values but have text left over. --replay is tried
    // both before and after the flag it conflicts with, so the order of the arguments must not
    // matter.
    const struct {
        std::vector<const char*> arguments;
        std::string error;
    } cases[] = {
        {{"--fullscreen"}, "chute: unknown option \"--fullscreen\""},
        {{"--frames"}, "chute: --frames needs a value"},
        {{"--frames", "-1"}, "chute: --frames takes a whole number of 0 or more, not \"-1\""},
        {{"--frames", "12x"}, "chute: --frames takes a whole number of 0 or more, not \"12x\""},
        {{"--seed", "4294967296"}, "chute: --seed takes a whole number from 0 to 4294967295, not \"4294967296\""},
        {{"--scene", ""}, "chute: --scene needs a value that is not empty"},
        {{"--stats", "0"}, "chute: --stats takes a number of runs of 1 or more, not \"0\""},
        {{"--headless", "--screenshot"}, "chute: --screenshot needs a value"},
        {{"--size", "720"}, "chute: --size takes a width and a height in pixels, as 720x1280, not \"720\""},
        {{"--size", "0x720"}, "chute: --size takes a width and a height in pixels, as 720x1280, not \"0x720\""},
        {{"--replay"}, "chute: --replay needs a value"},
        {{"--record", ""}, "chute: --record needs a value that is not empty"},
        {{"--replay", "run.chr", "--seed", "3"},
         "chute: --replay plays the recorded seed, scene, settings and input in a data folder of its own: leave out "
         "--seed, --daily, --scene, --autopilot, --record, --stats and --data-dir"},
        {{"--record", "run.chr", "--stats", "3"}, "chute: --record keeps one session: leave out --stats"},
        {{"--verify", "run.chr", "--seed", "3"},
         "chute: --verify replays the recording headless in a data folder of its own: leave out the other options"},
        {{"--autopilot", "--replay", "run.chr"},
         "chute: --replay plays the recorded seed, scene, settings and input in a data folder of its own: leave out "
         "--seed, --daily, --scene, --autopilot, --record, --stats and --data-dir"},
        {{"--one-run"}, "chute: --one-run plays headless: add --headless"},
        {{"--leave-out", "Chute/Water"},
         "chute: --leave-out measures what a program costs the render benchmark: add --bench-render"},
        {{"--headless", "--screen", "menu"},
         "chute: --screen takes one of idle, checkpoint, pause, settings, gameover, leaderboard, not \"menu\""},
        {{"--screen", "pause"},
         "chute: --screen opens a screen of a headless launch (with --screenshot to keep it): add --headless, leave out "
         "--replay and --stats"},
        {{"--size", "720x1280x3"}, "chute: --size takes a width and a height in pixels, as 720x1280, not \"720x1280x3\""},
    };
    // Options and error are created anew for each row, so a message left by one row cannot satisfy
    // the next. The expected text also labels a failure, telling which row it came from.
    for (const auto& c : cases) {
        ChuteOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ChuteOptions, HelpPrintsTheUsageAndAScenePathNamesItsContentFolder) {
    ChuteOptions options;
    // Set directly instead of parsed from a flag, so this part depends on Run alone.
    options.help = true;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(Chute::Run(options, out, err), 0);
    EXPECT_NE(out.str().find("--bench-render"), std::string::npos);
    // Where the game keeps its files, and how to play it.
    EXPECT_NE(out.str().find("(default " + Engine::DataFolder::path() + ")"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("controls: "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("arrow keys"), std::string::npos) << out.str();
    EXPECT_TRUE(err.str().empty());

    std::string root;
    std::string name;
    std::string error;
    // A path is split in two: the name is the file name without .json, and the root is the folder
    // that holds "scenes". So fixtures/scenes/RenderTest.json gives the root fixtures and the name
    // RenderTest.
    ASSERT_TRUE(Chute::ResolveScene(CHUTE_TEST_DIR "/app/fixtures/scenes/RenderTest.json", root, name, error)) << error;
    EXPECT_EQ(name, "RenderTest");
    EXPECT_EQ(root, CHUTE_TEST_DIR "/app/fixtures");
    EXPECT_FALSE(Chute::ResolveScene(CHUTE_TEST_DIR "/app/fixtures/Missing.json", root, name, error));
    EXPECT_EQ(error, "chute: there is no scene file \"" CHUTE_TEST_DIR "/app/fixtures/Missing.json\"");
    // A bare name is not looked up as a file path and comes back unchanged as the scene's name.
    ASSERT_TRUE(Chute::ResolveScene("Game", root, name, error));
    EXPECT_EQ(name, "Game");
}

} // namespace
