#include "game/generation/GeneratorFixture.h"

#include "support/SetField.h"

#include "engine/content/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/tube/PlayerCharacterMovementStats.h"
#include "game/items/TrackHealthPickup.h"
#include "game/items/TrackHealthPickupSpawnData.h"
#include "game/items/TrackItemPattern.h"
#include "game/items/TrackItemPatternCollection.h"
#include "game/items/TrackItemPatternDifficultyGroup.h"
#include "game/items/TrackItemQueue.h"
#include "game/items/TrackItemReference.h"
#include "game/items/TrackItemSpawnDataCollection.h"
#include "game/items/TrackObstacle.h"
#include "paths/ArcSplinePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using Game::TrackItemPattern;

// A straight 200 m piece of half-width 5 and the fixture patterns and items, loaded as content.
class PatternPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::SetContentRoot(Testing::GeneratorFixtureRoot());
        Engine::SceneObject* object = Engine::SceneObject::Create("Wide");
        object->SetActive(false);
        auto* path = object->AddComponent<Paths::ArcSplinePath>();
        path->SetPoints({{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 200}, {0, 0, 0}}});
        path->Rebuild();
        object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<Engine::MeshRenderer>();
        object->AddComponent<Engine::BoxCollider>();
        auto* track = object->AddComponent<Game::WaterTrack>();
        Testing::Tuning tuning(*track);
        tuning.Set("_startWidth", 5.0f);
        tuning.Set("_endWidth", 5.0f);
        piece = Game::WaterTrack::Activate(track);
        piece->PositionAsFirstTrack(Engine::Vector3(0.0f), Engine::Quat::Identity(), 0.0f);
        stats._velocityRange = {5.0f, 10.0f};
    }

    TrackItemPattern* Pattern(const char* name, const char* folder = "cases") {
        auto* pattern =
            Engine::Resources::Load<TrackItemPattern>(std::string("data/patterns/") + folder + "/" + name);
        if (pattern != nullptr) {
            pattern->AddItemData(rules);
        }
        return pattern;
    }

    // Laterals of the items placed (in placement order) and the result.
    Game::TrackItemPatternResult Place(const TrackItemPattern& pattern, float start, float gameDistance) {
        laterals.clear();
        const std::size_t before = placed.count();
        const auto result = pattern.CreateItems(rules, placed, *piece, stats, start, gameDistance);
        for (std::size_t i = before; i < placed.count(); ++i) {
            laterals.push_back(placed[i]->trackInfo.trackPosition.x);
            along = placed[i]->trackInfo.trackPosition.y;
        }
        return result;
    }

    Engine::Application app{{.seed = 3}};
    Game::WaterTrack* piece = nullptr;
    Game::PlayerCharacterMovementStats stats;
    Game::TrackItemSpawnDataCollection rules;
    Game::TrackItemQueue placed{64};
    std::vector<float> laterals;
    float along = 0.0f;
};

TEST_F(PatternPlacement, ASlotSitsAlongThePatternAndTheNextPatternFollowsItsLength) {
    const TrackItemPattern* oneSlot = Pattern("OneSlot");
    ASSERT_NE(oneSlot, nullptr);
    // At the slowest speed the pattern is its authored 10 m: the slot halfway, the next from 10 m on.
    auto result = Place(*oneSlot, 20.0f, 20.0f);
    ASSERT_EQ(laterals.size(), 1u);
    EXPECT_FLOAT_EQ(along, 25.0f);
    EXPECT_EQ(laterals[0], 0.0f);
    EXPECT_EQ(result.track, piece);
    EXPECT_FLOAT_EQ(result.distance, 30.0f);
    EXPECT_LT(Engine::Vec::Distance(result.worldPosition, Engine::Vector3(0.0f, 0.0f, 25.0f)), 1e-4f);

    // At twice the slowest target speed a 20 m pattern is 40 m long.
    stats._velocityDistanceRange = {-2.0f, -1.0f};
    result = Place(*Pattern("Long"), 50.0f, 50.0f);
    EXPECT_FLOAT_EQ(along, 70.0f);
    EXPECT_FLOAT_EQ(result.distance, 90.0f);

    // Past the end of the laid track nothing is placed and the result names no piece.
    result = Place(*oneSlot, 195.0f, 195.0f);
    EXPECT_TRUE(laterals.empty());
    EXPECT_EQ(result.track, nullptr);
}

// The speed grows along the run, and each slot's spacing follows the speed the player will have
// when it gets there. With these stats the target speed at game distance g is 5 + g / 20 (up to
// 10), and the 40 m pattern is 8 m long per unit of speed.
TEST_F(PatternPlacement, SlotsSpreadWithTheSpeedThePlayerWillHaveAtEachSlot) {
    stats._gameDistanceRange = {0.0f, 100.0f};
    stats._distanceOffsetRange = {0.0f, 100.0f};
    stats._velocityDistanceRange = {0.0f, 100.0f};
    const TrackItemPattern* pattern = Pattern("TwoSlots", "spacing");
    ASSERT_NE(pattern, nullptr);
    // Laid from 20 m into a section that began at game distance 30: speed 7.5 there, 60 m long,
    // the first slot (radius 1, halfway) 30 m on. The player will be at game distance 80 there:
    // speed 9, 72 m long, and the last slot (at the end) 35 m further. After it, the slot's own
    // radius (at speed 10 by then).
    const auto result = Place(*pattern, 20.0f, 50.0f);
    ASSERT_EQ(placed.count(), 2u);
    EXPECT_NEAR(placed[0]->trackInfo.trackPosition.y, 50.0f, 1e-3f);
    EXPECT_NEAR(placed[1]->trackInfo.trackPosition.y, 85.0f, 1e-3f);
    EXPECT_NEAR(result.distance, 86.0f, 1e-3f);
}

// A pattern exactly as long as its first slot's footprint (2 m at this speed, radius 1) has
// nothing to spread the slot over: it sits its radius in, and the next pattern begins at the
// pattern's end.
TEST_F(PatternPlacement, APatternAsLongAsItsFirstSlotsFootprintPlacesItAtItsRadius) {
    const TrackItemPattern* pattern = Pattern("Footprint", "spacing");
    ASSERT_NE(pattern, nullptr);
    const auto result = Place(*pattern, 20.0f, 20.0f);
    ASSERT_EQ(laterals.size(), 1u);
    EXPECT_FLOAT_EQ(along, 21.0f);
    EXPECT_EQ(result.track, piece);
    EXPECT_FLOAT_EQ(result.distance, 22.0f);
}

TEST_F(PatternPlacement, TilesAlignAcrossTheTrackMirroredAsAWhole) {
    struct Case {
        const char* pattern;
        std::vector<float> centres;
    };
    const Case cases[] = {{"TileCenter", {-4, 0, 4}}, {"TileLeft", {-3, 1, 5}}, {"TileRight", {-5, -1, 3}}};
    for (const Case& c : cases) {
        bool mirrored = false, unmirrored = false;
        for (int draw = 0; draw < 12; ++draw) {
            Place(*Pattern(c.pattern), 10.0f + 12.0f * draw, 0.0f);
            std::vector<float> mirror;
            for (float x : c.centres) {
                mirror.push_back(-x);
            }
            std::sort(mirror.begin(), mirror.end());
            std::vector<float> got = laterals;
            std::sort(got.begin(), got.end());
            // A tile lying past the edge of the piece still lands on its wall side: all three stay.
            ASSERT_EQ(got.size(), 3u) << c.pattern;
            unmirrored |= got == c.centres;
            mirrored |= got == mirror;
            EXPECT_TRUE(got == c.centres || got == mirror) << c.pattern << " " << got[0] << " " << got[1] << " " << got[2];
        }
        EXPECT_TRUE(mirrored && unmirrored) << c.pattern << ": the side is drawn per pattern";
    }
}

// A slot that lists a pickup before an obstacle yields the pickup when one is due, the obstacle
// otherwise; pickups keep their distance.
TEST_F(PatternPlacement, APickupComesWhenDueAndTheObstacleOtherwise) {
    const TrackItemPattern* pattern = Pattern("PickupFirst");
    auto kindAt = [&](float start) -> std::string {
        Place(*pattern, start, start);
        return placed[placed.count() - 1]->sceneObject()->name;
    };
    EXPECT_NE(kindAt(10.0f).find("Buoy"), std::string::npos);   // the first pickup waits 60 to 90 m
    EXPECT_NE(kindAt(100.0f).find("Pickup"), std::string::npos);
    EXPECT_NE(kindAt(120.0f).find("Buoy"), std::string::npos);  // 60 m at least since the last
    EXPECT_NE(kindAt(190.0f).find("Pickup"), std::string::npos);

    // Spaced by exactly 100: the first beyond 100, each later one more than 100 past the last.
    Game::TrackHealthPickupSpawnData rule({100.0f, 100.0f});
    Game::TrackInfo info;
    EXPECT_FALSE(rule.ShouldSpawnItem(*piece, info, 100.0f));
    EXPECT_TRUE(rule.ShouldSpawnItem(*piece, info, 100.5f));
    rule.OnSpawnedItem(info, 130.0f);
    EXPECT_FALSE(rule.ShouldSpawnItem(*piece, info, 230.0f));
    EXPECT_TRUE(rule.ShouldSpawnItem(*piece, info, 230.5f));
}

Game::TrackItemPatternCollection Collection(std::vector<std::pair<Utilities::FloatRange, int>> groups,
                                            std::vector<Game::TrackItemPatternDifficultyGroup*>& made) {
    // Groups over the fixture's four easy and hard patterns, by path.
    const char* paths[] = {"data/patterns/easy", "data/patterns/hard", "data/patterns/cases"};
    for (auto& [range, folder] : groups) {
        auto* group = Engine::DataAsset::CreateInstance<Game::TrackItemPatternDifficultyGroup>();
        Testing::SetField(*group, "_distanceRange.min", range.min);
        Testing::SetField(*group, "_distanceRange.max", range.max);
        Testing::SetField(*group, "_path", std::string(paths[folder]));
        made.push_back(group);
    }
    return Game::TrackItemPatternCollection(made);
}

TEST(TrackItemPatternCollection, ChoosesEvenlyAmongTheGroupsStrictlyHoldingTheDistance) {
    Engine::Application app{{.seed = 21}};
    Engine::Resources::SetContentRoot(Testing::GeneratorFixtureRoot());
    std::vector<Game::TrackItemPatternDifficultyGroup*> groups;
    // A: the six case patterns over (0, 100); B: the two easy ones over (50, 0), open-ended.
    auto collection = Collection({{{0.0f, 100.0f}, 2}, {{50.0f, 0.0f}, 0}}, groups);
    ASSERT_EQ(collection.patterns.size(), 8u);
    EXPECT_EQ(collection.difficultyGroupRanges()[1].distanceRange.max, std::numeric_limits<float>::max());

    std::vector<int> picks(collection.patterns.size(), 0);
    for (int i = 0; i < 8000; ++i) {
        auto* pattern = collection.GetPattern(75.0f);
        ++picks[static_cast<std::size_t>(std::find(collection.patterns.begin(), collection.patterns.end(), pattern) -
                                         collection.patterns.begin())];
    }
    for (int count : picks) {
        EXPECT_NEAR(count, 1000, 150);
    }
    // Only A below 50, only B above 100; the ends themselves belong to no group.
    EXPECT_LT(std::find(collection.patterns.begin(), collection.patterns.end(), collection.GetPattern(20.0f)) -
                  collection.patterns.begin(), 6);
    EXPECT_GE(std::find(collection.patterns.begin(), collection.patterns.end(), collection.GetPattern(1e9f)) -
                  collection.patterns.begin(), 6);
    EXPECT_EQ(collection.GetPattern(0.0f), nullptr);
    EXPECT_EQ(collection.GetPattern(-5.0f), nullptr);
    EXPECT_NE(collection.GetPattern(100.0f), nullptr); // B holds it
    for (auto* group : groups) {
        Engine::Object::DestroyImmediate(group);
    }
}

TEST(TrackItemPatternCollection, TellsWhichDifficultyDistancesNoGroupCovers) {
    Engine::Application app;
    Engine::Resources::SetContentRoot(Testing::GeneratorFixtureRoot());
    struct Case {
        std::vector<std::pair<Utilities::FloatRange, int>> groups;
        float lowest;
        std::string expected; // a part of the message; empty for full cover
    };
    const Case cases[] = {
        {{{{-1, 100}, 0}, {{90, 0}, 1}}, 0.0f, ""},
        {{{{-1, 100}, 0}, {{100, 0}, 1}}, 0.0f, "100 to 100"},   // ranges hold only their inside
        {{{{0, 100}, 0}, {{90, 0}, 1}}, 0.0f, "0 to 0"},
        {{{{-1, 100}, 0}, {{150, 0}, 1}}, 0.0f, "100 to 150"},
        {{{{-1, 100}, 0}}, 0.0f, "from 100 on"},
        {{{{-1, 100}, 0}, {{90, 200}, 1}, {{150, 0}, 1}}, 0.0f, ""},
    };
    for (const Case& c : cases) {
        std::vector<Game::TrackItemPatternDifficultyGroup*> groups;
        const auto collection = Collection(c.groups, groups);
        const std::string found = collection.FindUncoveredDistances(c.lowest);
        if (c.expected.empty()) {
            EXPECT_EQ(found, "");
        } else {
            EXPECT_NE(found.find(c.expected), std::string::npos) << found;
        }
        for (auto* group : groups) {
            Engine::Object::DestroyImmediate(group);
        }
    }
}

// Authoring mistakes that could stall or crash a run are refused as the content loads, with one
// line naming the file and the field.
TEST(TrackItemPattern, BrokenPatternsAndReferencesAreContentErrors) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("chute-patterns-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    auto write = [&](const char* name, const std::string& text) { std::ofstream(root / "data" / name) << text; };
    write("Empty.json", R"({"type": "TrackItemReference", "fields": {"_itemTemplates": [], "_radius": 1}})");
    write("NoSlots.json", R"({"type": "TrackItemPattern", "fields": {"_items": []}})");
    write("NoReference.json",
          R"({"type": "TrackItemPattern", "fields": {"_items": [{"item": null, "normalizedPosition": [0, 0]}]}})");
    std::filesystem::create_directories(root / "templates");
    std::ofstream(root / "templates" / "Rock.json") << R"({"object": {"name": "Rock", "components": [{"type": "TrackObstacle"}]}})";
    write("Rock.json", R"({"type": "TrackItemReference", "fields": {"_itemTemplates": [{"template": "templates/Rock"}]}})");
    write("NoLength.json", R"({"type": "TrackItemPattern", "fields": {"_items": [{"item": {"asset": "data/Rock"}}],
          "_defaultSize": [1, 0]}})");
    write("NoTileWidth.json", R"({"type": "TrackItemPattern", "fields": {"_items": [{"item": {"asset": "data/Rock"}}],
          "_tileMode": "TileAlignCenter", "_defaultSize": [0, 10]}})");
    struct Case {
        const char* file;
        const char* field;
    };
    const Case cases[] = {{"data/Empty", "TrackItemReference._itemTemplates"},
                          {"data/NoSlots", "TrackItemPattern._items"},
                          {"data/NoReference", "TrackItemPattern._items[0].item"},
                          {"data/NoLength", "TrackItemPattern._defaultSize.y"},
                          {"data/NoTileWidth", "TrackItemPattern._defaultSize.x"}};
    Engine::Resources::SetContentRoot(root.string());
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Engine::Resources::LoadAsset(c.file, &error), nullptr) << c.file;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    std::vector<TrackItemPattern*> patterns;
    EXPECT_FALSE(Engine::Resources::LoadAll("data", patterns));
    Engine::Resources::SetContentRoot(Testing::GeneratorFixtureRoot());
    std::filesystem::remove_all(root);
}

} // namespace
