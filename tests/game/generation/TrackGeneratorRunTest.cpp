#include "game/generation/GeneratorFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/water/WaterSurface.h"
#include "game/items/ItemPatternDistanceCalculator.h"
#include "game/items/TrackHealthPickup.h"
#include "game/items/TrackItem.h"
#include "game/items/TrackItemPattern.h"
#include "game/items/TrackItemPatternCollection.h"
#include "game/items/TrackItemPatternDifficultyGroup.h"
#include "game/items/TrackItemSpawnDataCollection.h"
#include "game/items/TrackObstacle.h"
#include "game/generation/TrackGenerationSettings.h"
#include "game/track/WaterUtils.h"
#include "game/tube/PlayerCharacterMovementStats.h"

#include "support/AllocationCounter.h"
#include "support/SetField.h"
#include "support/WaveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Twenty seeded ten-minute runs: sections keep opening ahead of the tube and closing behind it,
// and what is laid at once (pieces, items, floated obstacles, sections) stays within a bound
// that the visibility distances set, however far the run goes.
TEST(TrackGeneratorRun, SectionsOpenLayAndTrimWithinBoundsOverTenMinutes) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Testing::GeneratorScene scene(seed);
        scene.StartRun();
        std::set<const Game::TrackGeneratorSection*> seen;
        int mostPieces = 0, mostItems = 0, mostObstacles = 0;
        std::size_t mostSections = 0;
        for (int frame = 0; frame < 60 * 600; ++frame) {
            scene.Step();
            for (const Game::TrackGeneratorSection* section : scene.generator->activeSections()) {
                seen.insert(section);
            }
            mostPieces = std::max(mostPieces, scene.LaidPieces());
            mostItems = std::max(mostItems, scene.ItemsOut());
            mostObstacles = std::max(mostObstacles, scene.effects->obstacleList().count);
            mostSections = std::max(mostSections, scene.generator->activeSections().size());
        }
        SCOPED_TRACE(seed);
        EXPECT_FALSE(scene.tube->dead());
        // The run went on over many sections...
        EXPECT_GT(scene.tube->totalDistanceTraveled(), 4000.0f);
        EXPECT_GE(scene.tube->segmentIndex(), 10);
        // ...made from a few pooled ones, while every live count stayed small.
        EXPECT_LE(seen.size(), 4u);
        EXPECT_LE(mostSections, 3u);
        EXPECT_LE(mostPieces, 24);
        EXPECT_LE(mostItems, 40);
        EXPECT_LE(mostObstacles, 40);
        EXPECT_GT(mostItems, 0);
    }
}

// Every pattern laid comes from a group whose range holds the difficulty distance of its spawn
// point; far enough into the run only the hard group serves.
TEST(TrackGeneratorRun, PatternsComeFromTheGroupCoveringTheDifficultyDistance) {
    Testing::GeneratorScene scene(5);
    scene.StartRun();
    const Game::TrackItemPatternCollection& collection = scene.generator->patternCollection();
    ASSERT_EQ(collection.difficultyGroupRanges().size(), 2u);
    const auto& easy = collection.difficultyGroupRanges()[0];
    const auto& hard = collection.difficultyGroupRanges()[1];
    EXPECT_EQ(easy.count, 2);
    EXPECT_EQ(hard.count, 2);
    EXPECT_EQ(hard.distanceRange.max, std::numeric_limits<float>::max());

    // Which pattern made an item: the easy patterns use buoys and pickups, the hard ones rocks too.
    int rocksEarly = 0, rocksLate = 0;
    std::set<const Game::TrackItem*> counted;
    for (int frame = 0; frame < 60 * 240; ++frame) {
        scene.Step();
        for (const Game::TrackGeneratorSection* section : scene.generator->activeSections()) {
            for (std::size_t i = 0; i < section->spawnedObstacles().count(); ++i) {
                const Game::TrackItem* item = section->spawnedObstacles()[i];
                if (!counted.insert(item).second || item->sceneObject()->name.find("Rock") == std::string::npos) {
                    continue;
                }
                // Difficulty distances below 200 belong to the easy group alone, which has no rocks.
                const float sectionStart = item->gameDistance - item->trackInfo.trackPosition.y;
                (sectionStart < 100.0f ? rocksEarly : rocksLate) += 1;
            }
        }
        if (counted.size() > 5000) {
            counted.clear();
        }
    }
    EXPECT_EQ(rocksEarly, 0);
    EXPECT_GT(rocksLate, 0);
}

// Obstacles float on the waves that the water package computed for the points they registered
// the frame before: lifted along the track's up by the wave height there, tilted by its normal.
TEST(TrackGeneratorRun, ObstaclesFloatOnThePreviousFramesWaveSamples) {
    Testing::GeneratorScene scene(9);
    scene.StartRun();
    scene.Step(120);
    Engine::WaveField field = Testing::FixtureWaveField();
    int checked = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const Game::ObstacleList before = scene.effects->obstacleList();
        std::vector<Game::TrackObstacle*> registered;
        for (int i = 0; i < std::min(before.count, Game::ObstacleEffects::sampleCount); ++i) {
            registered.push_back(before[i]);
        }
        scene.Step();
        field.SetTime(Engine::Time::timeAsDouble());
        for (Game::TrackObstacle* obstacle : registered) {
            const Game::TrackInfo& info = obstacle->trackInfo;
            const auto sample = field.SurfacePoint(info.trackPosition.x, info.trackPosition.y);
            const float fade = Game::WaterUtils::GetWaterInterpolation(info.rotation * Engine::Vectors::forward);
            const Engine::Vector3 expected = info.position + info.rotation * Engine::Vector3(0.0f, sample.position.y * fade, 0.0f);
            EXPECT_LT(Engine::Vec::Distance(obstacle->transform()->position(), expected), 1e-4f);
            const Engine::Vector3 up = obstacle->transform()->rotation() * Engine::Vectors::up;
            const Engine::Vector3 expectedUp = info.rotation * Game::WaterUtils::GetWaterNormal(sample.normal, fade);
            EXPECT_LT(Engine::Vec::Distance(up, Engine::Vec::Normalize(expectedUp)), 1e-3f);
            ++checked;
        }
    }
    EXPECT_GT(checked, 30);
}

// A seeded run repeats exactly; and once warm, whole frames of the generator scene (tube,
// generator, items, effects, water) allocate nothing.
TEST(TrackGeneratorRun, RepeatsExactlyAndAllocatesNothingOnceWarm) {
    float distances[2] = {};
    for (float& distance : distances) {
        Testing::GeneratorScene scene(11);
        scene.StartRun();
        scene.Step(60 * 60);
        distance = scene.tube->totalDistanceTraveled();
    }
    EXPECT_EQ(distances[0], distances[1]);

    Testing::GeneratorScene scene(12);
    scene.StartRun();
    scene.Step(60 * 240);
    const Testing::SteadyFrames counted = Testing::CountSteadyAllocations(60 * 120, [&] { scene.Step(); });
    EXPECT_EQ(counted.steadyAllocations, 0u);
    EXPECT_GT(counted.steadyFrames, 7000u);
    EXPECT_LE(counted.growthFrames, 10u);
}

} // namespace

namespace {

// Item distances of one section whose items are seen far past its laid track: the pieces within
// `laidFirst` of its start are laid, spawning runs off their end and waits `waitFrames` frames
// there, then the rest of the section is laid and spawning resumes.
std::vector<float> ItemsAfterWaitingAtTheTrackEnd(Testing::GeneratorScene& scene, float laidFirst, int waitFrames) {
    Engine::Random::Seed(11);
    // One pattern for every distance: what is laid does not hang on which draws were made.
    Game::TrackItemPatternDifficultyGroup group;
    Testing::Tuning tuning(group);
    tuning.Set("_path", std::string("data/patterns/steady"));
    tuning.Set("_distanceRange.min", -1.0f);
    tuning.Set("_distanceRange.max", -1.0f); // no upper end
    Game::TrackItemPatternCollection patterns({&group});
    Game::TrackItemSpawnDataCollection spawnData;
    for (const Game::TrackItemPattern* pattern : patterns.patterns) {
        pattern->AddItemData(spawnData);
    }
    const auto* settings = Engine::Resources::Load<Game::TrackGenerationSettings>("data/Generation");
    const Game::ItemPatternDistanceCalculator difficulty{{0.0f, 1500.0f}, {0.0f, 300.0f}};
    const Game::PlayerCharacterMovementStats stats = scene.tube->movementStats();
    Game::TrackGeneratorSection::Recycler sections;
    Game::TrackGeneratorSection* section = sections.ActivateObject();
    const Engine::Vector3 start{500.0f, 0.0f, 0.0f};
    section->Initialize(spawnData, *settings, start, 300.0f, 15.0f, 0.0f);
    constexpr float farAway = 1000.0f * 1000.0f;
    section->UpdateWaterTracks(start, laidFirst * laidFirst, false);
    const auto update = [&] {
        section->UpdateItems(start, patterns, stats, difficulty, farAway, false);
    };
    update();
    EXPECT_EQ(section->lastSpawnedObstacleResult().track, nullptr) << "spawning did not reach the track's end";
    for (int frame = 0; frame < waitFrames; ++frame) {
        update();
    }
    section->UpdateWaterTracks(start, farAway, false);
    update();
    std::vector<float> distances;
    for (std::size_t i = 0; i < section->spawnedObstacles().count(); ++i) {
        distances.push_back(section->spawnedObstacles()[i]->gameDistance);
    }
    Game::TrackGeneratorSection::Deactivate(section);
    return distances;
}

// A new section's items start from its first piece's centre line, the item spawn distance in.
TEST(TrackGeneratorRun, ASectionsFirstSpawnPointLiesOnItsFirstPiecesCentreLine) {
    Testing::GeneratorScene scene;
    scene.Step();
    const auto* settings = Engine::Resources::Load<Game::TrackGenerationSettings>("data/Generation");
    Game::TrackItemSpawnDataCollection spawnData;
    Game::TrackGeneratorSection::Recycler sections;
    Game::TrackGeneratorSection* section = sections.ActivateObject();
    // Only the first piece is laid yet: the spawn point lies on it.
    section->Initialize(spawnData, *settings, {500.0f, 0.0f, 0.0f}, 300.0f, 5.0f, 0.0f);
    const Game::TrackItemPatternResult& first = section->lastSpawnedObstacleResult();
    ASSERT_NE(section->startTrack, nullptr);
    ASSERT_GT(section->startTrack->totalDistance(), 5.0f);
    EXPECT_EQ(first.track, section->startTrack);
    EXPECT_EQ(first.distance, 5.0f);
    Game::TrackInfo centre;
    section->startTrack->GetTrackInfo({0.0f, 5.0f}, 0.0f, centre, false, Engine::Space::World);
    EXPECT_LT(Engine::Vec::Distance(first.worldPosition, centre.position), 1e-5f);
    Game::TrackGeneratorSection::Deactivate(section);
}

// Spawning that runs past the laid track resumes at the same distance once the next piece is
// laid, however many frames it waited: no pattern is lost to the wait.
TEST(TrackGeneratorRun, SpawningThatRanPastTheLaidTrackResumesWhereItStopped) {
    Testing::GeneratorScene scene;
    scene.Step(); // the scene's components have started
    for (const float laidFirst : {40.0f, 80.0f, 120.0f}) {
        const std::vector<float> straightOn = ItemsAfterWaitingAtTheTrackEnd(scene, laidFirst, 0);
        ASSERT_GT(straightOn.size(), 3u);
        for (const int waitFrames : {1, 5}) {
            EXPECT_EQ(ItemsAfterWaitingAtTheTrackEnd(scene, laidFirst, waitFrames), straightOn)
                << "laid " << laidFirst << " m first, waited " << waitFrames << " frames";
        }
    }
}

} // namespace
