// The ghost of the best run on a chute ridden again: kept when a run goes farther, ridden by the
// next run's clock along exactly the poses kept, never touching the run, and left out with one
// log line when its file is damaged or foreign.
#include "game/generation/GeneratorFixture.h"
#include "game/results/SmallGhost.h"
#include "game/settings/SettingScope.h"
#include "support/ServicesTestSupport.h"

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/Autopilot.h"
#include "game/presentation/GhostTube.h"
#include "game/results/GhostFile.h"
#include "game/results/GhostRecorder.h"
#include "game/results/RunSeed.h"
#include "game/tube/PlayerCharacterTube.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace {

using Game::GhostFile;
using Game::GhostRun;
using Game::GhostSample;

constexpr std::uint32_t seed = 3;

// Every run of this launch rides the chute of `seed` again, as `--seed` and the daily chute do.
class RepeatedChute {
public:
    RepeatedChute() { Game::RunSeed::SetLaunch(seed, true); }
    ~RepeatedChute() { Game::RunSeed::SetLaunch(0, false); }
};

bool Same(const Engine::Vector3& a, const Engine::Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool Same(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The game's scene with the autopilot riding; its steering dulled so that a run ends within
// minutes.
struct GhostScene {
    GhostScene() : app({.frameTime = 1.0 / 60.0, .seed = seed}) {
        Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
        Engine::Resources::InstallSceneLoader();
        loaded = app.Start("Game");
        if (!loaded) {
            return;
        }
        // After the start-up hooks, which apply the stored settings.
        dull.emplace(Game::GameSetting::SteeringSensitivity, 30);
        tube = Engine::FindInScene<Game::PlayerCharacterTube>();
        recorder = Engine::FindInScene<Game::GhostRecorder>();
        ghost = Engine::FindInScene<Game::GhostTube>();
        Engine::FindInScene<Game::Autopilot>(true)->SetEnabled(true);
        _finishId = Game::PlayerCharacterTube::onFinishGame.Subscribe([this](int distance, float) { finished = distance; });
        loaded = tube != nullptr && recorder != nullptr && ghost != nullptr;
    }
    ~GhostScene() {
        Game::PlayerCharacterTube::onFinishGame.Unsubscribe(_finishId);
        Engine::SceneManager::Shutdown();
    }

    const Engine::Transform& body() const { return *recorder->transform(); }
    bool ghostShown() const { return ghost->sceneObject()->GetComponent<Engine::MeshRenderer>()->enabled(); }

    Engine::Application app;
    std::optional<Testing::SettingScope> dull;
    bool loaded = false;
    Game::PlayerCharacterTube* tube = nullptr;
    Game::GhostRecorder* recorder = nullptr;
    Game::GhostTube* ghost = nullptr;
    int finished = -1;

private:
    Engine::Event<int, float>::Id _finishId = 0;
};

struct Pose {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
};

constexpr int maxFrames = 60 * 60 * 8;

TEST(GhostTube, TheNextRunRidesWithAGhostOnExactlyThePathOfTheBestAndNothingOfTheRunChanges) {
    Testing::TemporaryDataFolder folder;
    RepeatedChute repeated;
    // The first run: no ghost yet; the body's pose at every frame of the run, by its clock.
    std::map<float, Pose> path;
    int firstDistance = -1;
    float firstDistanceExact = 0.0f;
    {
        GhostScene scene;
        ASSERT_TRUE(scene.loaded);
        EXPECT_FALSE(scene.ghost->hasGhost());
        for (int frame = 0; frame < maxFrames && scene.finished < 0; ++frame) {
            scene.app.Step();
            EXPECT_FALSE(scene.ghostShown());
            if (scene.tube->startInput && scene.finished < 0) {
                path[scene.tube->runTime()] = {scene.body().position(), scene.body().rotation()};
            }
        }
        ASSERT_GT(scene.finished, 100) << "the run did not end";
        firstDistance = scene.finished;
        firstDistanceExact = scene.tube->totalDistanceTraveled();
    }
    GhostRun kept;
    std::string problem;
    ASSERT_TRUE(GhostFile::Read(seed, kept, problem)) << problem;
    EXPECT_EQ(kept.seed, seed);
    EXPECT_EQ(kept.distance, firstDistance);
    // Ten poses a second from the first press to the end, each the body's pose in its frame.
    ASSERT_GT(kept.samples.size(), 100u);
    EXPECT_EQ(kept.samples.front().time, 0.0f);
    EXPECT_NEAR(kept.endTime(), path.rbegin()->first, 0.11f);
    for (std::size_t i = 0; i < kept.samples.size(); ++i) {
        const GhostSample& sample = kept.samples[i];
        if (i > 0) {
            EXPECT_NEAR(sample.time - kept.samples[i - 1].time, GhostRun::sampleInterval, 0.01f) << i;
        }
        const auto frame = path.find(sample.time);
        ASSERT_NE(frame, path.end()) << "sample " << i << " at " << sample.time << " s is no frame's";
        EXPECT_TRUE(Same(sample.position, frame->second.position) && Same(sample.rotation, frame->second.rotation))
            << "sample " << i;
    }
    const std::vector<std::uint8_t> keptBytes = folder.Read("ghost-3.dat");

    // The second run, with the same input: the ghost is on the first run's body at every sample
    // and close to it in between, and the run ends as the first did, to the bit.
    GhostScene scene;
    ASSERT_TRUE(scene.loaded);
    ASSERT_TRUE(scene.ghost->hasGhost());
    EXPECT_EQ(scene.ghost->ghost(), kept);
    std::size_t samplesMet = 0;
    std::vector<float> turnsBetweenSamples;
    bool shownAfterItsEnd = false;
    const auto step = [&] {
        scene.app.Step();
        if (!scene.tube->startInput) {
            return;
        }
        const float time = scene.tube->runTime();
        const Engine::Transform* ghost = scene.ghost->transform();
        if (time > kept.endTime()) {
            shownAfterItsEnd |= scene.ghostShown();
            return;
        }
        ASSERT_TRUE(scene.ghostShown()) << time;
        const auto frame = path.find(time);
        ASSERT_NE(frame, path.end()) << time;
        const auto sample = std::find_if(kept.samples.begin(), kept.samples.end(),
                                         [&](const GhostSample& s) { return s.time == time; });
        if (sample != kept.samples.end()) {
            ++samplesMet;
            EXPECT_TRUE(Same(ghost->position(), frame->second.position) && Same(ghost->rotation(), frame->second.rotation))
                << time;
        } else {
            // The body's bob and roll come between samples; the tube's spin after a hit can turn
            // faster than the samples show, so rotations are compared over the whole run.
            EXPECT_LT(Engine::Vec::Distance(ghost->position(), frame->second.position), 0.5f) << time;
            turnsBetweenSamples.push_back(Engine::Quat::Angle(ghost->rotation(), frame->second.rotation));
        }
    };
    for (int frame = 0; frame < 60 * 60 && scene.finished < 0; ++frame) {
        step();
    }
    // A warm frame with the ghost riding allocates nothing.
    const Testing::SteadyFrames counted = Testing::CountSteadyAllocations(60 * 20, step);
    EXPECT_EQ(counted.steadyAllocations, 0u);
    EXPECT_GT(counted.steadyFrames, 60u * 19);
    for (int frame = 0; frame < maxFrames && scene.finished < 0; ++frame) {
        step();
    }
    for (int frame = 0; frame < 60; ++frame) {
        step();
    }
    EXPECT_EQ(samplesMet, kept.samples.size());
    std::sort(turnsBetweenSamples.begin(), turnsBetweenSamples.end());
    ASSERT_GT(turnsBetweenSamples.size(), 1000u);
    // Off by a degree at most in nine frames of ten.
    EXPECT_LT(turnsBetweenSamples[turnsBetweenSamples.size() * 9 / 10], 1.5f);
    EXPECT_FALSE(shownAfterItsEnd);
    ASSERT_EQ(scene.finished, firstDistance);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(scene.tube->totalDistanceTraveled()),
              std::bit_cast<std::uint32_t>(firstDistanceExact));
    // Not farther than the kept ghost: the kept ghost stays.
    EXPECT_EQ(folder.Read("ghost-3.dat"), keptBytes);
}

GhostRun SmallGhost(int distance, float step) {
    return GhostTesting::SmallGhost(seed, distance, step);
}

TEST(GhostTube, ARefusedGhostFileIsLeftOutWithOneLogLineAndTheRunGoesOn) {
    Testing::TemporaryDataFolder folder;
    RepeatedChute repeated;
    std::vector<std::uint8_t> damaged = GhostFile::Encode(SmallGhost(500, 15.0f));
    damaged[damaged.size() / 3] ^= 1u;
    folder.Write("ghost-3.dat", damaged);
    Testing::LogCapture log;
    GhostScene scene;
    ASSERT_TRUE(scene.loaded);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "The ghost of the best run is left out: " + folder.File("ghost-3.dat") + ": " +
                                  std::string(GhostFile::checksumMismatch));
    EXPECT_FALSE(scene.ghost->hasGhost());
    for (int frame = 0; frame < 60 * 10; ++frame) {
        scene.app.Step();
        ASSERT_FALSE(scene.ghostShown());
    }
    EXPECT_GT(scene.tube->totalDistanceTraveled(), 50.0f);
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
