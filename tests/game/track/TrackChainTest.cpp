#include "game/track/TrackSegmentFixture.h"

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/math/Scalar.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using Engine::Quaternion;
using Game::TrackGenerationSettings;
using Game::TrackSegmentCollection;
using Game::TrackTemplateQueue;
using Game::WaterTrack;
using SegmentTesting::Library;
using SegmentTesting::Names;
namespace Quat = Engine::Quat;
using Strings = std::vector<std::string>;

Strings Repeat(const std::string& name, int times) {
    return Strings(static_cast<std::size_t>(times), name);
}

Strings Join(std::initializer_list<Strings> parts) {
    Strings joined;
    for (const Strings& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// Two collections of plain straights, so that every choice is forced: A (70 m pieces) leads to B
// through a joining piece, B (60 m pieces) joins A directly.
struct Straights {
    Library library;
    TrackSegmentCollection* a = library.Collection();
    TrackSegmentCollection* b = library.Collection();
    TrackGenerationSettings* settings = nullptr;

    Straights() {
        library.Author(*a, {library.Segment(library.Straight("A70", 70.0f))},
                       {{b, library.Straight("AB", 8.0f)}}, {library.Straight("A.start", 5.0f)},
                       {library.Straight("A.end", 5.0f)});
        library.Author(*b, {library.Segment(library.Straight("B60", 60.0f))}, {{a, nullptr}},
                       {library.Straight("B.start", 5.0f)}, {library.Straight("B.end", 5.0f)});
        settings = library.Settings({a}, 300.0f);
    }
};

TEST(TrackChain, WhatOneFillLeavesOrOvershootsIsCarriedIntoTheNextShares) {
    Straights fixture;
    TrackTemplateQueue queue;
    fixture.settings->AddTrackChainToQueue(queue, 1000.0f);
    // 3 shares of 333.33: A overshoots to 350 (-16.67), which leaves B a share of 325: five
    // pieces (300) stop 25 short. That leaves 350 for the third share, A again, reached directly,
    // and nothing for a fourth.
    EXPECT_EQ(Names(queue),
              Join({{"A.start"}, Repeat("A70", 5), {"AB"}, Repeat("B60", 5), Repeat("A70", 5), {"A.end"}}));
}

TEST(TrackChain, AShortChainStaysInOneCollection) {
    Straights fixture;
    TrackTemplateQueue queue;
    fixture.settings->AddTrackChainToQueue(queue, 140.0f); // under half of a share
    EXPECT_EQ(Names(queue), (Strings{"A.start", "A70", "A70", "A.end"}));
}

// Authored data that leaves a collection without a way out (or a settings asset without
// collections) still gives a whole chain, or nothing at all, never a broken one.
TEST(TrackChain, ACollectionWithNoWayOutGoesOnWithItsOwnFill) {
    Library library;
    TrackSegmentCollection* dead = library.Collection();
    library.Author(*dead, {library.Segment(library.Straight("A70", 70.0f))}, {},
                   {library.Straight("A.start", 5.0f)}, {library.Straight("A.end", 5.0f)});
    TrackTemplateQueue queue;
    library.Settings({dead}, 300.0f)->AddTrackChainToQueue(queue, 1000.0f);
    // Shares of 333.33, 325 and 300 lay 5, 5 and 4 pieces.
    EXPECT_EQ(Names(queue), Join({{"A.start"}, Repeat("A70", 14), {"A.end"}}));

    queue.Clear();
    library.Settings({}, 300.0f)->AddTrackChainToQueue(queue, 1000.0f);
    library.Settings({nullptr}, 300.0f)->AddTrackChainToQueue(queue, 1000.0f);
    EXPECT_TRUE(queue.empty());
}

// A collection whose segments cannot fill a share hands its share on; a chain that can lay
// nothing anywhere closes instead of queueing joining pieces for ever.
TEST(TrackChain, ChainsGoOnPastFillsThatLayNothingAndEndWhenNoFillCan) {
    Library library;
    TrackSegmentCollection* tooLong = library.Collection();
    TrackSegmentCollection* fits = library.Collection();
    library.Author(*tooLong, {library.Segment(library.Straight("L1000", 1000.0f))},
                   {{fits, library.Straight("LF", 8.0f)}}, {library.Straight("L.start", 5.0f)},
                   {library.Straight("L.end", 5.0f)});
    library.Author(*fits, {library.Segment(library.Straight("F50", 50.0f))}, {{tooLong, nullptr}},
                   {library.Straight("F.start", 5.0f)}, {library.Straight("F.end", 5.0f)});

    TrackTemplateQueue queue;
    library.Settings({tooLong}, 300.0f)->AddTrackChainToQueue(queue, 600.0f);
    EXPECT_EQ(Names(queue), Join({{"L.start", "LF"}, Repeat("F50", 6), {"LF"}, Repeat("F50", 6), {"F.end"}}));

    TrackSegmentCollection* alone = library.Collection();
    WaterTrack* loop = library.Straight("Loop", 8.0f);
    library.Author(*alone, {library.Segment(library.Straight("L1000", 1000.0f))}, {{alone, loop}},
                   {library.Straight("L.start", 5.0f)}, {library.Straight("L.end", 5.0f)});
    queue.Clear();
    library.Settings({alone}, 300.0f)->AddTrackChainToQueue(queue, 1000.0f);
    const Strings names = Names(queue);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names.front(), "L.start");
    EXPECT_EQ(names.back(), "L.end");
    EXPECT_EQ(std::count(names.begin(), names.end(), "L1000"), 0);
    EXPECT_LT(names.size(), 2u + TrackGenerationSettings::maxFillsWithoutPieces);
}

// The authored fixture (tests/game/fixtures), loaded through the content loader like the game's
// own data: three styles of track, each with a straight and mirrored bends. Chains open in Calm,
// which leads to Wild through a joining piece; Wild leads to Rapids directly, and Rapids back to
// Calm directly. Each style has one way out, so every chain takes the same road through them; a
// chain of 1000 m in shares of 300 m ends in Rapids before it would turn back to Calm.
class Authored {
public:
    Authored() : _previousRoot(Engine::Resources::contentRoot()) {
        Engine::Resources::SetContentRoot(CHUTE_TEST_DIR "/game/fixtures");
        std::string error;
        settings = Engine::Resources::Load<TrackGenerationSettings>("data/Generation", &error);
        EXPECT_NE(settings, nullptr) << error;
        for (const char* name :
             {"CalmStraight", "CalmBend30", "CalmBend20", "WildStraight", "WildBend45", "WildBend35"}) {
            auto* segment = Engine::Resources::Load<Game::TrackSegment>(std::string("data/segments/") + name);
            EXPECT_NE(segment, nullptr) << name;
            if (segment != nullptr && segment->mirrored()) {
                partner[segment->track()] = segment->mirroredTrack();
                partner[segment->mirroredTrack()] = segment->track();
            }
            segments.push_back(segment);
        }
    }
    ~Authored() {
        Engine::Resources::UnloadAll();
        Engine::Resources::SetContentRoot(_previousRoot);
    }

    TrackGenerationSettings* settings = nullptr;
    std::vector<Game::TrackSegment*> segments;
    // Each bend's mirror piece.
    std::map<const WaterTrack*, const WaterTrack*> partner;

private:
    Engine::Application _app;
    std::string _previousRoot;
};

TEST(TrackChain, TheAuthoredDataLoadsWithItsDerivedValues) {
    Authored fixture;
    ASSERT_NE(fixture.settings, nullptr);
    ASSERT_EQ(fixture.settings->collections().size(), 1u);
    const TrackSegmentCollection* calm = fixture.settings->collections()[0];
    const TrackSegmentCollection* wild = calm->GetRandomConnectedCollection();
    ASSERT_NE(wild, nullptr);
    EXPECT_EQ(calm->GetTransitionTrackToCollection(wild)->sceneObject()->name, "Join.calmToWild");
    const TrackSegmentCollection* rapids = wild->GetRandomConnectedCollection();
    ASSERT_NE(rapids, nullptr);
    EXPECT_TRUE(wild->CanTransitionToCollection(rapids));
    EXPECT_EQ(wild->GetTransitionTrackToCollection(rapids), nullptr);
    EXPECT_EQ(rapids->GetRandomConnectedCollection(), calm);
    EXPECT_EQ(rapids->GetTransitionTrackToCollection(calm), nullptr);
    EXPECT_TRUE(calm->canStart() && calm->canEnd() && rapids->canStart() && rapids->canEnd());

    const Game::TrackSegment* straight = fixture.segments[0];
    const Game::TrackSegment* bend = fixture.segments[1];
    EXPECT_FALSE(straight->mirrored());
    EXPECT_FLOAT_EQ(straight->totalDistance, 40.0f);
    ASSERT_TRUE(bend->mirrored());
    EXPECT_FLOAT_EQ(bend->totalDistance, bend->track()->distance() + bend->mirroredTrack()->distance());
    EXPECT_NEAR(Engine::Vec::Angle(bend->deltaRotation * Engine::Vectors::forward, Engine::Vectors::forward),
                30.0f, 0.01f);
}

float HeadingAngle(const Quaternion& rotation) {
    return Engine::Vec::Angle(rotation * Engine::Vectors::forward, Engine::Vectors::forward);
}

TEST(TrackChain, AnAuthoredChainNestsItsMirrorsKeepsItsHeadingAndCarriesWhatEachFillLeaves) {
    Authored fixture;
    ASSERT_NE(fixture.settings, nullptr);
    const float distance = 1000.0f;
    const float share = 300.0f;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::Seed(seed);
        TrackTemplateQueue queue;
        fixture.settings->AddTrackChainToQueue(queue, distance);

        // Split the chain into its fills: runs of pieces of one collection between the start,
        // joining and end pieces.
        std::vector<std::vector<WaterTrack*>> fills;
        char collection = 0;
        for (std::size_t i = 0; i < queue.count(); ++i) {
            const std::string name = queue[i]->sceneObject()->name;
            if (name.ends_with(".start") || name.ends_with(".end") || name.starts_with("Join.")) {
                collection = 0;
                continue;
            }
            if (name[0] != collection) {
                fills.emplace_back();
                collection = name[0];
            }
            fills.back().push_back(queue[i]);
        }
        const Strings names = Names(queue);
        ASSERT_TRUE(names.front().ends_with(".start")) << "seed " << seed;
        ASSERT_TRUE(names.back().ends_with(".end")) << "seed " << seed;
        // Three shares: Calm, then Wild after its joining piece, then Rapids abutting Wild.
        ASSERT_EQ(fills.size(), 3u) << "seed " << seed;
        EXPECT_EQ(names.front(), "Calm.start");
        EXPECT_EQ(names.back(), "Rapids.end");
        const auto join = std::find(names.begin(), names.end(), "Join.calmToWild");
        ASSERT_NE(join, names.end());
        EXPECT_EQ(join - names.begin(), static_cast<std::ptrdiff_t>(1 + fills[0].size()));
        EXPECT_EQ(fills[1].front()->sceneObject()->name[0], 'W');
        EXPECT_EQ(fills[2].front()->sceneObject()->name[0], 'R');

        // The shares follow from what the fills before laid.
        float left = distance;
        float count = std::max(Engine::Scalar::Round(left / share), 1.0f);
        for (std::size_t f = 0; f < fills.size(); ++f) {
            const float thisShare = left / count;
            left -= thisShare;
            float laid = 0.0f;
            Quaternion heading = Quat::Identity();
            std::vector<const WaterTrack*> open;
            for (WaterTrack* piece : fills[f]) {
                laid += piece->distance();
                heading = heading * piece->deltaRotation();
                EXPECT_LT(HeadingAngle(heading), 90.0f) << "seed " << seed;
                const auto mirror = fixture.partner.find(piece);
                if (mirror == fixture.partner.end()) {
                    continue;
                }
                if (!open.empty() && open.back() == mirror->second) {
                    open.pop_back();
                } else {
                    open.push_back(piece);
                }
            }
            EXPECT_TRUE(open.empty()) << "seed " << seed << " fill " << f;
            EXPECT_LT(HeadingAngle(heading), 0.05f) << "seed " << seed << " fill " << f;
            // A fill may overshoot by no more than its share.
            EXPECT_LE(laid, 2.0f * thisShare + 1e-3f) << "seed " << seed << " fill " << f;
            left += thisShare - laid;
            count = Engine::Scalar::Round(left / share);
            if (f + 1 < fills.size()) {
                EXPECT_GT(count, 0.0f) << "seed " << seed << " fill " << f;
            } else {
                EXPECT_LE(count, 0.0f) << "seed " << seed;
            }
        }
    }
}

TEST(TrackChain, BuildingChainsAllocatesNothingOnceWarm) {
    Authored fixture;
    ASSERT_NE(fixture.settings, nullptr);
    TrackTemplateQueue queue(1000);
    Engine::Random::Seed(7);
    for (int i = 0; i < 3; ++i) {
        fixture.settings->AddTrackChainToQueue(queue, 1000.0f);
        queue.Clear();
    }

    Testing::AllocationCounter counter;
    std::size_t laid = 0;
    for (int i = 0; i < 200; ++i) {
        fixture.settings->AddTrackChainToQueue(queue, 1000.0f);
        while (!queue.empty()) {
            laid += queue.Dequeue() != nullptr ? 1 : 0;
        }
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(laid, 200u * 10u);
}

} // namespace
