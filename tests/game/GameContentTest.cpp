#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "game/generation/TrackGenerationSettings.h"
#include "game/items/TrackItemPattern.h"
#include "game/items/TrackItemPatternCollection.h"
#include "game/items/TrackItemPatternDifficultyGroup.h"
#include "game/track/TrackSegmentCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The game's difficulty groups load whole, cover every difficulty distance a run can reach, and
// ask for more items per metre, and more of the hard kind, the further they lie.
TEST(GameContent, DifficultyGroupsCoverEveryDistanceAndGrowDenser) {
    Engine::Application app;
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    Game::TrackItemPatternCollection collection = Game::TrackItemPatternDifficultyGroup::GetPatternCollection();
    ASSERT_GE(collection.difficultyGroupRanges().size(), 3u);
    EXPECT_EQ(collection.FindUncoveredDistances(0.0f), "");

    std::vector<Game::DifficultyGroupRange> groups = collection.difficultyGroupRanges();
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.distanceRange.min < b.distanceRange.min; });
    float previousDensity = 0.0f;
    for (const Game::DifficultyGroupRange& group : groups) {
        ASSERT_GT(group.count, 0);
        float items = 0.0f, length = 0.0f;
        for (int i = group.startIndex; i < group.startIndex + group.count; ++i) {
            const Game::TrackItemPattern& pattern = *collection.patterns[static_cast<std::size_t>(i)];
            items += static_cast<float>(pattern.items().size());
            length += pattern.defaultSize().y;
        }
        const float density = items / length;
        EXPECT_GT(density, previousDensity) << "group from " << group.distanceRange.min;
        previousDensity = density;
    }
}

// At least three styles of track, each with start, fill and end pieces, lead into each other, so a
// run passes through all of them.
TEST(GameContent, TrackStylesTransitionIntoEachOther) {
    Engine::Application app;
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    const auto* settings = Engine::Resources::Load<Game::TrackGenerationSettings>("data/track/Generation");
    ASSERT_NE(settings, nullptr);
    ASSERT_GE(settings->collections().size(), 3u);
    // Every collection reaches every other by its transitions.
    for (const Game::TrackSegmentCollection* from : settings->collections()) {
        std::set<const Game::TrackSegmentCollection*> reached{from};
        std::vector<const Game::TrackSegmentCollection*> open{from};
        while (!open.empty()) {
            const Game::TrackSegmentCollection* at = open.back();
            open.pop_back();
            for (const Game::TrackSegmentCollection* to : settings->collections()) {
                if (at->CanTransitionToCollection(to) && reached.insert(to).second) {
                    open.push_back(to);
                }
            }
        }
        EXPECT_EQ(reached.size(), settings->collections().size());
        EXPECT_TRUE(from->canStart());
        EXPECT_TRUE(from->canEnd());
    }
}

} // namespace
