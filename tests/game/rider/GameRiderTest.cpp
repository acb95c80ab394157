#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/play/Autopilot.h"
#include "game/rider/PlayerCharacterRagdoll.h"
#include "game/tube/PlayerCharacterTube.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

bool Finite(const Engine::Transform& joint) {
    const Engine::Quaternion q = joint.localRotation();
    const Engine::Vector3 p = joint.localPosition();
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           std::abs(Engine::Quat::Dot(q, q) - 1.0f) < 1e-3f && std::isfinite(p.x) && std::isfinite(p.y) &&
           std::isfinite(p.z);
}

// The game's own scene, with the autopilot riding and a new run loaded two seconds after each
// death, for ten minutes of game time: the rider in the game's tube stays whole throughout.
TEST(GameRider, EveryJointStaysFiniteOverTenMinutesOfTheGame) {
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    Engine::Resources::InstallSceneLoader();
    Engine::Application app({.frameTime = 1.0 / 60.0, .seed = 16});
    ASSERT_TRUE(app.Start("Game"));

    Game::PlayerCharacterTube* tube = nullptr;
    std::vector<Engine::Transform*> joints;
    int runs = 0;
    int deadFrames = 0;
    int ridingFrames = 0;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        if (tube == nullptr) {
            tube = Engine::FindInScene<Game::PlayerCharacterTube>();
            auto* rider = Engine::FindInScene<Game::PlayerCharacterRagdoll>();
            auto* pilot = Engine::FindInScene<Game::Autopilot>(true);
            ASSERT_NE(tube, nullptr);
            ASSERT_NE(rider, nullptr) << "the game's tube carries no rider";
            ASSERT_NE(pilot, nullptr);
            pilot->SetEnabled(true);
            joints.clear();
            Game::PlayerCharacterRagdoll::CollectHierarchy(*rider->transform(), joints);
            ++runs;
            deadFrames = 0;
        }
        if (runs == 1 && frame == 60 * 60) {
            // A first run that the autopilot would ride for the whole ten minutes is cut short:
            // a burst of punctures, so that a death and a new run come into it too.
            for (int hole = 0; hole < 8; ++hole) {
                tube->Damage(tube->position(), Engine::Vectors::up, 0.0f, 0.0f);
            }
        }
        app.Step();
        ridingFrames += tube->onTrack() && !tube->dead() ? 1 : 0;
        for (const Engine::Transform* joint : joints) {
            ASSERT_TRUE(Finite(*joint)) << joint->sceneObject()->name << " in frame " << frame;
        }
        if (tube->dead() && ++deadFrames == 120) {
            Engine::SceneManager::LoadScene("Game");
            app.Step();
            tube = nullptr;
        }
    }
    // Deaths, falls and new runs came into it, but most of the time was spent riding.
    EXPECT_GE(runs, 2);
    EXPECT_GT(ridingFrames, 60 * 300);
    Engine::SceneManager::Shutdown();
}

} // namespace
