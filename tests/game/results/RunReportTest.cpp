/*
 * Follows one ride from waiting to its end and checks the text reported at each stage.
 */
#include "game/tube/TubeFixture.h"

#include "game/results/RunReport.h"

#include <gtest/gtest.h>

namespace {

TEST(RunReport, TellsTheStateAsTheRunGoesAndHowItEnded) {
    Testing::TubeScene scene;
    EXPECT_EQ(Game::RunReport::Result(*scene.tube, 0.0f), "No run: the tube is still waiting for the first press");
    scene.Start();
    scene.Step(60);
    const std::string riding = Game::RunReport::Describe(*scene.tube);
    EXPECT_NE(riding.find("riding"), std::string::npos) << riding;
    EXPECT_NE(riding.find("pressure 100%"), std::string::npos) << riding;
    EXPECT_NE(riding.find("checkpoints 0"), std::string::npos) << riding;

    // Rides to the third piece first, within 600 steps, so that the fall happens well into a run.
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->trackResult().track == scene.pieces[2]; }, 600));
    // A strong push to one side takes the tube over the edge, which decides the cause named in the
    // result.
    scene.tube->input += 5.0f;
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->dead(); }, 120));
    ASSERT_EQ(scene.finishes.size(), 1u);
    const std::string result = Game::RunReport::Result(*scene.tube, scene.finishes[0].second);
    // A search for the text from position 0 that returns 0 means the result begins with it.
    EXPECT_EQ(result.rfind("Run over: " + std::to_string(scene.finishes[0].first) + " m in ", 0), 0u) << result;
    EXPECT_NE(result.find("over the side"), std::string::npos) << result;
}

} // namespace
