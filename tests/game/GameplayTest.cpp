#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "game/play/Autopilot.h"
#include "game/tube/PlayerCharacterTube.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// How far one seeded run of the game scene gets, with the autopilot or doing nothing at all.
struct Outcome {
    int checkpoints = 0;
    bool dead = false;
};

Outcome Ride(std::uint32_t seed, bool autopilot, int checkpointsWanted, int seconds) {
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    Engine::Resources::InstallSceneLoader();
    Outcome outcome;
    {
        Engine::Application app({.frameTime = 1.0 / 60.0, .seed = seed});
        if (!app.Start("Game")) {
            ADD_FAILURE() << "the game scene did not load";
            return outcome;
        }
        auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
        Engine::FindInScene<Game::Autopilot>(true)->SetEnabled(autopilot);
        for (int frame = 0; frame < 60 * seconds && !tube->dead() && tube->segmentIndex() < checkpointsWanted; ++frame) {
            // The do-nothing run still has to start: one press once it sits on the water.
            if (!autopilot && frame == 90) {
                tube->startInput = true;
            }
            app.Step();
        }
        outcome = {tube->segmentIndex(), tube->dead()};
        Engine::SceneManager::Shutdown();
    }
    return outcome;
}

// The run is a game: doing nothing dies on the first section, among its obstacles; the autopilot,
// which steers round them, passes three checkpoints in most runs.
TEST(Gameplay, DoingNothingDiesBeforeTheFirstCheckpointWhileTheAutopilotPassesThree) {
    std::vector<int> piloted;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        const Outcome idle = Ride(seed, false, 1, 60);
        EXPECT_TRUE(idle.dead) << "seed " << seed;
        EXPECT_EQ(idle.checkpoints, 0) << "seed " << seed;
        piloted.push_back(Ride(seed, true, 3, 180).checkpoints);
    }
    std::sort(piloted.begin(), piloted.end());
    EXPECT_GE(piloted[piloted.size() / 2], 3);
}

} // namespace
