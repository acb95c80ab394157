#include "game/settings/SettingScope.h"
#include "support/StepUntil.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldOrigin.h"
#include "engine/physics/Physics.h"
#include "game/play/Autopilot.h"
#include "game/GameLayers.h"
#include "game/tube/PlayerCharacterTubeCollision.h"
#include "game/generation/TrackGenerator.h"
#include "game/body/TubeBouyancy.h"
#include "game/body/TubeWakeGenerator.h"
#include "game/generation/TrackGeneratorSection.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/tube/PlayerCharacterTubeCamera.h"
#include "game/body/Wake.h"
#include "game/items/TrackObstacle.h"
#include "game/track/WaterTrack.h"
#include "game/generation/GeneratorFixture.h"
#include "support/AllocationCounter.h"
#include "support/SetField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// The game's own scene from the committed content, headless.
struct GameScene {
    // The content root and the scene loader are set before Start, which needs both to find "Game".
    // When loading fails the pointers stay null, so a test has to assert `loaded` before it
    // touches them.
    explicit GameScene(bool autopilot, std::uint32_t seed = 11) : app({.frameTime = 1.0 / 60.0, .seed = seed}) {
        Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
        Engine::Resources::InstallSceneLoader();
        loaded = app.Start("Game");
        if (!loaded) {
            return;
        }
        tube = Engine::FindInScene<Game::PlayerCharacterTube>();
        generator = Engine::FindInScene<Game::TrackGenerator>();
        pilot = Engine::FindInScene<Game::Autopilot>(true);
        if (pilot != nullptr) {
            pilot->SetEnabled(autopilot);
        }
        // The handler keeps `this`, so the object must stay where it is until the destructor
        // unsubscribes.
        _finishId = Game::PlayerCharacterTube::onFinishGame.Subscribe([this](int distance, float) { finished = distance; });
    }
    // This body runs before the members are destroyed, so the scene is shut down while `app` is
    // still alive.
    ~GameScene() {
        Game::PlayerCharacterTube::onFinishGame.Unsubscribe(_finishId);
        Engine::SceneManager::Shutdown();
    }

    // Steps until `done` holds (checked after every frame); false if it never did.
    template <class Predicate> bool StepUntil(Predicate done, int maxFrames) {
        return Testing::StepUntil(app, done, maxFrames);
    }

    Engine::Application app;
    bool loaded = false;
    // These point into the loaded scene and are not owned. They hold only as long as that scene
    // does.
    Game::PlayerCharacterTube* tube = nullptr;
    Game::TrackGenerator* generator = nullptr;
    Game::Autopilot* pilot = nullptr;
    // The distance of the finished run, or -1 while none has finished.
    int finished = -1;

private:
    Engine::Event<int, float>::Id _finishId = 0;
};

TEST(GameScene, TheAutopilotRidesTheFirstSectionOverTheJumpOntoTheSecond) {
    GameScene scene(true);
    ASSERT_TRUE(scene.loaded);
    ASSERT_NE(scene.tube, nullptr);
    ASSERT_NE(scene.pilot, nullptr);
    ASSERT_NE(scene.generator, nullptr);

    // 120 frames are two seconds of game time, enough for the tube to drop from its start onto the
    // water.
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 120)) << "it never fell onto the first piece";
    ASSERT_FALSE(scene.generator->activeSections().empty());
    const Game::TrackGeneratorSection* first = scene.generator->activeSections().front();
    EXPECT_EQ(scene.tube->trackResult().track, first->startTrack);
    // The next section opens once the first has laid its last piece, ahead of the tube.
    ASSERT_TRUE(scene.StepUntil([&] { return scene.generator->activeSections().size() == 2; }, 60 * 60));
    // Taken now, while the list holds exactly two sections and index 1 is surely the second, and
    // kept to compare with the piece the tube lands on.
    Game::WaterTrack* secondStart = scene.generator->activeSections()[1]->startTrack;
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->segmentIndex() == 1; }, 60 * 60)) << "no checkpoint";
    // The segment index changes during the jump, before the tube is down, so the landing needs a
    // wait of its own.
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 60 * 5)) << "it never landed";
    EXPECT_EQ(scene.tube->trackResult().track, secondStart);
    EXPECT_FALSE(scene.tube->dead());
    // The camera placed from its template found the scene's tube and follows it.
    auto* camera = Engine::FindInScene<Game::PlayerCharacterTubeCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(Engine::Vec::Distance(camera->transform()->position(), scene.tube->transform()->position()), 12.0f);
}

TEST(GameScene, ADoNothingRunPushedToTheSideLeavesOverTheOpenSide) {
    GameScene scene(false);
    ASSERT_TRUE(scene.loaded);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 120));
    scene.tube->startInput = true;
    // Ride on, doing nothing, until the first open-sided piece, then drift right.
    ASSERT_TRUE(scene.StepUntil(
        [&] { return scene.tube->trackResult().track != nullptr &&
                     scene.tube->trackResult().track->rightSideType() == Game::SideType::Open; },
        60 * 30));
    // Added once, not every frame: the open side was reached without steering, and this one push
    // carries the tube over it.
    scene.tube->input += 6.0f;
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->dead(); }, 60 * 10));
    // Death and the finish event are waited for one after the other, so the event may come some
    // frames after the tube is dead.
    ASSERT_TRUE(scene.StepUntil([&] { return scene.finished >= 0; }, 60 * 10));
    EXPECT_EQ(scene.tube->segmentIndex(), 0);
}

TEST(GameScene, TheSameSeedAndInputsGiveTheSameDistanceToTheLastBit) {
    // Each pass of the loop builds and destroys a whole scene, so the second run starts from a
    // fresh load and shares only the seed with the first.
    float distances[2] = {};
    for (float& distance : distances) {
        GameScene scene(true, 5);
        ASSERT_TRUE(scene.loaded);
        for (int frame = 0; frame < 60 * 20; ++frame) {
            scene.app.Step();
        }
        distance = scene.tube->totalDistanceTraveled();
    }
    // Two runs that never moved would match as well, so the distance has to show that the tube
    // really rode.
    EXPECT_GT(distances[0], 50.0f);
    // Compares the bytes, not the values: == would accept 0.0 and -0.0 as the same.
    EXPECT_EQ(std::memcmp(&distances[0], &distances[1], sizeof(float)), 0);
}

TEST(GameScene, TheSetOfWakesNeverGrowsOverALongRun) {
    GameScene scene(true);
    ASSERT_TRUE(scene.loaded);
    scene.StepUntil([&] { return scene.tube->onTrack(); }, 120);
    std::vector<Game::Wake*> wakes;
    Engine::FindAllInScene(wakes, true);
    // Counted after the first landing. At least one wake must exist, or the last check would pass
    // by comparing 0 with 0.
    const size_t made = wakes.size();
    EXPECT_GE(made, 1u);
    // The result is left unchecked on purpose: a finished run and ten full minutes of riding are
    // both long enough for the count.
    scene.StepUntil([&] { return scene.finished >= 0; }, 60 * 60 * 10);
    Engine::FindAllInScene(wakes, true);
    EXPECT_EQ(wakes.size(), made);
}

// Before the first press the tube rests on the first piece, standing still on the water: it
// starts no wake and nothing splashes.
TEST(GameScene, TheTubeWaitingForTheFirstPressStartsNoWake) {
    GameScene scene(false);
    ASSERT_TRUE(scene.loaded);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 120));
    // Drops the sounds logged while the scene started and the tube fell, so the log holds only
    // what plays during the wait.
    Engine::NullAudioBackend::instance().Clear();
    // A condition that never holds makes this a plain wait of 120 frames.
    scene.StepUntil([] { return false; }, 120);
    // The premise of the test: without a press the tube has no forward speed. If it moved, a
    // missing wake would mean something else.
    ASSERT_EQ(scene.tube->velocity().z, 0.0f);
    auto* wakes = scene.tube->GetComponentInChildren<Game::TubeWakeGenerator>();
    ASSERT_NE(wakes, nullptr);
    EXPECT_EQ(wakes->currentWake(), nullptr);
    EXPECT_TRUE(Engine::NullAudioBackend::instance().log().empty());
}

TEST(GameScene, TheTubeKeepsItsWakeUnfedOverTheJumpAndFeedsItAgainOnLanding) {
    GameScene scene(true);
    ASSERT_TRUE(scene.loaded);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 120));
    auto* wakes = scene.tube->GetComponentInChildren<Game::TubeWakeGenerator>();
    ASSERT_NE(wakes, nullptr);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->segmentIndex() == 1; }, 60 * 60)) << "no jump";
    // The checkpoint is passed in mid-air, so the wake read next is the one the tube took off
    // with.
    ASSERT_FALSE(scene.tube->onTrack());
    const Game::Wake* wake = wakes->currentWake();
    ASSERT_NE(wake, nullptr) << "the tube took off with its wake in the water";
    // The number of points shows whether the ribbon grows, and the creation time of point 0
    // whether its head is renewed. Both have to stand still until the landing.
    const int points = wake->pointCount();
    const float head = wake->point(0).creationTime;
    // This runs after every frame. The landing frame returns before the comparisons, because from
    // then on the wake is fed again and its head may change.
    ASSERT_TRUE(scene.StepUntil([&] {
        if (scene.tube->onTrack()) {
            return true;
        }
        EXPECT_EQ(wakes->currentWake(), wake);
        EXPECT_EQ(wake->pointCount(), points);
        EXPECT_EQ(wake->point(0).creationTime, head) << "fed or aged in the air";
        return false;
    }, 60 * 5)) << "it never landed";
    EXPECT_EQ(wakes->currentWake(), wake) << "the landing goes on with the same ribbon";
    // A later creation time at the head proves that the old ribbon is being fed again, not merely
    // kept.
    EXPECT_GT(wake->point(0).creationTime, head);
}

// The water line is looked for on the tube's mesh lowered by _heightOffset: lowered by -5 m the
// whole body is clear of the water, at 0 it rides in it as it is.
TEST(GameScene, TheTubeLetsItsWakeGoClearOfTheWaterAndSplashesOnceWhenItMeetsItAgain) {
    GameScene scene(false);
    ASSERT_TRUE(scene.loaded);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.tube->onTrack(); }, 120));
    scene.tube->startInput = true;
    scene.StepUntil([] { return false; }, 60);
    auto* wakes = scene.tube->GetComponentInChildren<Game::TubeWakeGenerator>();
    // Splashes are told apart from other sounds by comparing clip pointers, so this has to be the
    // same clip object the tube plays.
    const auto* splash = Engine::Resources::Load<Engine::AudioClip>("data/sounds/Splash");
    ASSERT_NE(wakes, nullptr);
    ASSERT_NE(splash, nullptr);
    const auto setWaterLine = [&](float offset) { ASSERT_TRUE(Testing::SetField(*wakes, "_heightOffset", offset)); };
    Engine::NullAudioBackend::instance().Clear();
    const auto splashes = [&] {
        const auto log = Engine::NullAudioBackend::instance().log();
        return std::count_if(log.begin(), log.end(), [&](const auto& played) { return played.clip == splash; });
    };

    setWaterLine(0.0f);
    scene.app.Step();
    const Game::Wake* riding = wakes->currentWake();
    ASSERT_NE(riding, nullptr);
    // The wake being fed is not part of this count. When it is let go it joins the others, so 0
    // here becomes 1 after the step below.
    const int fading = wakes->activeWakeCount();
    setWaterLine(-5.0f);
    scene.app.Step();
    EXPECT_EQ(wakes->currentWake(), nullptr) << "clear of the water on a track, the wake is let go";
    EXPECT_EQ(wakes->activeWakeCount(), fading + 1);
    // Two seconds out of the water, so that the next contact is long enough after any earlier
    // splash to sound again.
    scene.StepUntil([] { return false; }, 120);
    ASSERT_TRUE(scene.tube->onTrack());

    setWaterLine(0.0f);
    scene.app.Step();
    const Game::Wake* next = wakes->currentWake();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->pointCount(), 2) << "a new ribbon starts";
    // Counts from the Clear above, so it also shows that riding at offset 0 and leaving the water
    // played no splash.
    ASSERT_EQ(splashes(), 1);
    const float pitch = Engine::NullAudioBackend::instance().log().back().pitch;
    EXPECT_GE(pitch, 0.8f);
    EXPECT_LE(pitch, 1.2f);

    // Out and back in again at once: a new ribbon, but the last splash was too recent for another.
    setWaterLine(-5.0f);
    scene.app.Step();
    setWaterLine(0.0f);
    scene.app.Step();
    EXPECT_NE(wakes->currentWake(), nullptr);
    // Compared with `next`, since the short hop has to end that ribbon and start another, even
    // though no sound marks it.
    EXPECT_NE(wakes->currentWake(), next);
    EXPECT_EQ(splashes(), 1);
}

TEST(GameScene, AWarmFrameAllocatesNothingWithThePlayersSettingsAsTunedOrChanged) {
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "settings changed" : "settings as tuned");
        using Game::GameSetting;
        // The settings are changed before the scene is built, so it loads with them. As locals
        // declared earlier, they also outlive it.
        Testing::SettingScope palette(GameSetting::HighContrastPalette, changed ? 1 : 0);
        Testing::SettingScope shake(GameSetting::ReducedCameraShake, changed ? 1 : 0);
        Testing::SettingScope steering(GameSetting::SteeringSensitivity, changed ? 150 : 100);
        GameScene scene(true);
        ASSERT_TRUE(scene.loaded);
        // Long enough for the pools, and the physics world's lists of pairs, to have met the most
        // the first sections ask of them.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            scene.app.Step();
        }
        // The warm-up took 3600 frames; these are the next 1200.
        const Testing::SteadyFrames counted = Testing::CountSteadyAllocations(60 * 20, [&] { scene.app.Step(); });
        EXPECT_EQ(counted.steadyAllocations, 0u);
        // More than 1140 of the 1200 frames have to count as steady, so that zero allocations
        // cannot come from having measured hardly any.
        EXPECT_GT(counted.steadyFrames, 60u * 19);
    }
}

} // namespace

namespace {

// Items hear only of the tube: not of each other, nor of the pieces they float on.
TEST(GameScene, ItemsMeetTheTubeButNeitherEachOtherNorTheTrack) {
    GameScene scene(false);
    ASSERT_TRUE(scene.loaded);
    using Game::GameLayers;
    EXPECT_FALSE(Engine::Physics::LayersMeet(GameLayers::items, GameLayers::items));
    EXPECT_FALSE(Engine::Physics::LayersMeet(GameLayers::items, GameLayers::track));
    EXPECT_TRUE(Engine::Physics::LayersMeet(GameLayers::items, GameLayers::player));
    EXPECT_EQ(scene.tube->GetComponentInChildren<Game::PlayerCharacterTubeCollision>()->sceneObject()->layer(),
              GameLayers::player);
}

} // namespace

namespace {

// The chute comes from the seed alone: how a run is played (its hits, splashes and sprays, what
// they emit) never changes the pieces and obstacles laid ahead, so a later run on the same seed,
// and everyone's daily chute, meet the same chute as the run before.
TEST(GameScene, TheChuteIsLaidFromTheSeedWhateverTheRiderDoes) {
    auto obstaclesLaid = [](int steeringPercent, int& holes) {
        GameScene scene(true, 7);
        EXPECT_TRUE(scene.loaded);
        std::vector<Engine::Vector3> laid;
        const auto id = Game::TrackObstacle::onTrackObstacleCreated.Subscribe(
            [&](Game::TrackObstacle* obstacle) { laid.push_back(obstacle->transform()->position()); });
        Testing::SettingScope steering(Game::GameSetting::SteeringSensitivity, steeringPercent);
        for (int frame = 0; frame < 60 * 330 && scene.finished < 0; ++frame) {
            scene.app.Step();
        }
        Game::TrackObstacle::onTrackObstacleCreated.Unsubscribe(id);
        holes = scene.tube->holes();
        return laid;
    };
    int keenHoles = 0;
    int dullHoles = 0;
    const std::vector<Engine::Vector3> keen = obstaclesLaid(100, keenHoles);
    const std::vector<Engine::Vector3> dull = obstaclesLaid(25, dullHoles);
    // The two rides differ, and they hit differently.
    ASSERT_NE(keenHoles, dullHoles);
    const std::size_t both = std::min(keen.size(), dull.size());
    ASSERT_GT(both, 40u);
    for (std::size_t i = 0; i < both; ++i) {
        ASSERT_EQ(std::memcmp(&keen[i], &dull[i], sizeof keen[i]), 0) << "obstacle " << i;
    }
}

} // namespace

namespace {

// A rider that cannot lose: healed every frame and steered back towards the centre line, which
// every jump launches from and lands on. It rides the game's own scene as fast as it runs.
struct EndlessRide {
    explicit EndlessRide(std::uint32_t seed) : scene(false, seed) {
        if (scene.loaded) {
            scene.tube->startInput = true;
        }
        _shiftId = Engine::WorldOrigin::onShifted.Subscribe([this](const Engine::Vector3& shift) {
            ++shifts;
            frameShift += shift;
        });
    }
    ~EndlessRide() { Engine::WorldOrigin::onShifted.Unsubscribe(_shiftId); }

    void Step() {
        scene.tube->Heal(-1, -1.0f);
        if (scene.tube->onTrack()) {
            scene.tube->input = -0.2f * scene.tube->trackInfo().trackPosition.x;
        }
        frameShift = Engine::Vector3(0.0f);
        scene.app.Step();
    }
    bool shifted() const { return frameShift != Engine::Vector3(0.0f); }
    float distance() const { return scene.tube->totalDistanceTraveled(); }

    GameScene scene;
    int shifts = 0;
    // What the world was shifted by in the last step.
    Engine::Vector3 frameShift{0.0f};

private:
    Engine::Event<const Engine::Vector3&>::Id _shiftId = 0;
};

// How unevenly the tube moves over `frames` frames on the track: the root mean square of the
// third differences of its world position (how much its frame-to-frame step changes from one
// change to the next). Smooth motion has next to none; positions rounded to a coarse step have
// about as much as the step.
double Unevenness(EndlessRide& ride, int frames) {
    std::vector<Engine::Vector3> positions;
    double sum = 0.0;
    int counted = 0;
    while (counted < frames && ride.scene.finished < 0) {
        ride.Step();
        if (!ride.scene.tube->onTrack() || ride.shifted()) {
            positions.clear();
            continue;
        }
        positions.push_back(ride.scene.tube->position());
        const std::size_t n = positions.size();
        if (n < 4) {
            continue;
        }
        const Engine::Vector3 jerk =
            positions[n - 1] - positions[n - 2] * 3.0f + positions[n - 3] * 3.0f - positions[n - 4];
        sum += Engine::Vec::SqrMagnitude(jerk);
        ++counted;
    }
    return std::sqrt(sum / frames);
}

// Where the things drawn around the tube are, relative to it, each by what it is: across a
// shift of the world none of them may jump.
class Surroundings {
public:
    using Places = std::vector<std::pair<const void*, Engine::Vector3>>;

    void Look(const Game::PlayerCharacterTube& tube) {
        // The pools grow rarely: looked for again now and then, not every frame.
        if (_looks++ % 600 == 0) {
            Engine::FindAllInScene(_wakes, true);
            Engine::FindAllInScene(_obstacles, true);
        }
        const Engine::Vector3 centre = tube.position();
        _places.clear();
        _places.emplace_back(nullptr,
                             Engine::FindInScene<Game::PlayerCharacterTubeCamera>()->transform()->position() - centre);
        for (const Game::Wake* wake : _wakes) {
            if (wake->sceneObject()->activeInHierarchy() && wake->pointCount() > 1) {
                _places.emplace_back(wake, wake->mesh().bounds().center - centre);
            }
        }
        for (const Game::TrackObstacle* obstacle : _obstacles) {
            if (obstacle->sceneObject()->activeInHierarchy()) {
                _places.emplace_back(obstacle, obstacle->transform()->position() - centre);
            }
        }
    }
    const Places& places() const { return _places; }
    // How far the thing that moved most moved relative to the tube since `before`.
    float LargestMoveSince(const Places& before) const {
        float largest = 0.0f;
        for (const auto& [thing, place] : _places) {
            for (const auto& [earlier, earlierPlace] : before) {
                if (earlier == thing) {
                    largest = std::max(largest, Engine::Vec::Magnitude(place - earlierPlace));
                }
            }
        }
        return largest;
    }

private:
    int _looks = 0;
    std::vector<Game::Wake*> _wakes;
    std::vector<Game::TrackObstacle*> _obstacles;
    Places _places;
};

TEST(GameScene, ARideOf100KilometresMovesAsEvenlyThereAsNearTheStartAndNeverJumpsAtAShift) {
    constexpr float shiftDistance = 5000.0f;
    constexpr int stretch = 300;
    EndlessRide ride(11);
    ASSERT_TRUE(ride.scene.loaded);
    ASSERT_TRUE(Testing::SetField(*ride.scene.generator, "_worldShiftDistance", shiftDistance));

    float farthest = 0.0f;
    float largestStepChange = 0.0f;
    float largestMoveAround = 0.0f;
    Engine::Vector3 position = ride.scene.tube->position();
    Engine::Vector3 step{0.0f};
    Surroundings around;
    Surroundings::Places before;
    auto rideTo = [&](float distance) {
        while (ride.distance() < distance && ride.scene.finished < 0) {
            ride.Step();
            const Engine::Vector3 now = ride.scene.tube->position();
            farthest = std::max(farthest, Engine::Vec::Magnitude(now));
            // The step through a shift, put back together from the shift made.
            const Engine::Vector3 moved = now - position + ride.frameShift;
            around.Look(*ride.scene.tube);
            if (ride.shifted()) {
                largestStepChange = std::max(largestStepChange, Engine::Vec::Magnitude(moved - step));
                largestMoveAround = std::max(largestMoveAround, around.LargestMoveSince(before));
            }
            position = now;
            step = moved;
            before = around.places();
        }
    };
    rideTo(1000.0f);
    const double nearStart = Unevenness(ride, stretch);
    rideTo(100000.0f);
    ASSERT_LT(ride.scene.finished, 0) << "the endless ride ended at " << ride.distance();
    const double far = Unevenness(ride, stretch);

    // The world came back to the origin every few kilometres, and nothing in it moved for it.
    EXPECT_GE(ride.shifts, 10);
    EXPECT_LT(farthest, 2.0f * shiftDistance);
    // (In a frame the camera moves a few centimetres about the tube, a wake's middle half a metre
    // as it grows; a part left behind by a shift would be kilometres off.)
    EXPECT_LT(largestStepChange, 0.05f);
    EXPECT_LT(largestMoveAround, 1.0f);
    RecordProperty("unevennessNearStart", std::to_string(nearStart));
    RecordProperty("unevennessAt100km", std::to_string(far));
    // Unshifted, positions 87 km out step by 8 mm and the motion there is fifty times as uneven.
    EXPECT_LT(far, 3.0 * nearStart + 0.0005) << "near the start " << nearStart << " m, at 100 km " << far << " m";
}

// A replay shifts where its recording did: the same seed and inputs ride through the shifts to
// the same bits.
TEST(GameScene, TheSameRideThroughShiftsOfTheWorldEndsInTheSameBits) {
    struct End {
        float distance = 0.0f;
        Engine::Vector3 position{0.0f};
        Engine::WorldOffset offset;
    };
    End ends[2];
    for (End& end : ends) {
        EndlessRide ride(3);
        ASSERT_TRUE(ride.scene.loaded);
        while (ride.shifts < 2 && ride.scene.finished < 0) {
            ride.Step();
        }
        for (int frame = 0; frame < 120; ++frame) {
            ride.Step();
        }
        end = {ride.distance(), ride.scene.tube->position(), Engine::WorldOrigin::offset()};
    }
    EXPECT_GT(ends[0].offset.z, 5000.0);
    EXPECT_EQ(std::memcmp(&ends[0].distance, &ends[1].distance, sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(&ends[0].position, &ends[1].position, sizeof(Engine::Vector3)), 0);
    EXPECT_EQ(ends[0].offset.z, ends[1].offset.z);
}

} // namespace
