#include "game/track/TrackSegmentFixture.h"

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::Quaternion;
using Game::TrackTemplateQueue;
using Game::WaterTrack;
using SegmentTesting::Library;
using SegmentTesting::Names;
namespace Quat = Engine::Quat;
using Strings = std::vector<std::string>;

// How far the heading `rotation` points away from the forward axis, in degrees.
float HeadingAngle(const Quaternion& rotation) {
    return Engine::Vec::Angle(rotation * Engine::Vectors::forward, Engine::Vectors::forward);
}

TEST(TrackFill, ASegmentQualifiesWhenItOvershootsByNoMoreThanWhatIsLeft) {
    struct Case {
        float length;
        float distance;
        Strings queued;
        float left;
    };
    const Case cases[] = {
        {15.0f, 10.0f, {"S"}, -5.0f},
        {20.0f, 10.0f, {"S"}, -10.0f}, // exactly twice what is left
        {20.01f, 10.0f, {}, 10.0f},    // a little more: the fill ends early with what is left
        {10.0f, 30.0f, {"S", "S", "S"}, 0.0f},
        {10.0f, 0.0f, {}, 0.0f},
        {10.0f, -3.0f, {}, -3.0f},
    };
    for (const Case& c : cases) {
        Library library;
        Game::TrackSegmentCollection* collection = library.Collection();
        library.Author(*collection, {library.Segment(library.Straight("S", c.length))}, {}, {}, {});
        TrackTemplateQueue queue;
        const float left = collection->AddFillTracks(queue, Quat::Identity(), c.distance);
        EXPECT_EQ(Names(queue), c.queued) << c.length << " into " << c.distance;
        EXPECT_NEAR(left, c.left, 1e-4f) << c.length << " into " << c.distance;
    }
}

// A segment of no length would never use the distance up: it is never chosen, so a fill of
// nothing else ends at once instead of running forever.
TEST(TrackFill, SegmentsOfNoLengthAreNeverChosen) {
    Library library;
    Game::TrackSegmentCollection* collection = library.Collection();
    Game::TrackSegment* missing = library.Segment(nullptr);
    Game::TrackSegment* empty = library.Segment(library.Straight("Empty", 0.0f));
    ASSERT_EQ(empty->totalDistance, 0.0f);
    library.Author(*collection, {missing, empty}, {}, {}, {});
    TrackTemplateQueue queue;
    EXPECT_EQ(collection->AddFillTracks(queue, Quat::Identity(), 25.0f), 25.0f);
    EXPECT_TRUE(queue.empty());

    library.Author(*collection, {missing, empty, library.Segment(library.Straight("S", 10.0f))}, {}, {}, {});
    EXPECT_NEAR(collection->AddFillTracks(queue, Quat::Identity(), 25.0f), -5.0f, 1e-4f);
    EXPECT_EQ(Names(queue), (Strings{"S", "S", "S"}));
}

// A plain segment is one candidate; a mirrored one is two, either piece first.
TEST(TrackFill, AMirroredSegmentMayStartWithEitherPiece) {
    Library library;
    WaterTrack* bend = library.Bend("B", 30.0f);
    WaterTrack* mirror = library.Bend("B'", -30.0f);
    Game::TrackSegmentCollection* mirrored = library.Collection();
    library.Author(*mirrored, {library.Segment(bend, mirror)}, {}, {}, {});
    Game::TrackSegmentCollection* plain = library.Collection();
    library.Author(*plain, {library.Segment(bend)}, {}, {}, {});
    const float both = bend->distance() + mirror->distance();

    std::set<Strings> seen;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::Seed(seed);
        TrackTemplateQueue queue;
        mirrored->AddFillTracks(queue, Quat::Identity(), both);
        seen.insert(Names(queue));
        TrackTemplateQueue single;
        plain->AddFillTracks(single, Quat::Identity(), bend->distance());
        EXPECT_EQ(Names(single), (Strings{"B"}));
    }
    EXPECT_EQ(seen, (std::set<Strings>{{"B", "B'"}, {"B'", "B"}}));
}

TEST(TrackFill, NoChoiceTurnsTheHeading90DegreesOrMoreFromWhereTheFillBegan) {
    Library library;
    WaterTrack* right90 = library.Bend("R90", 90.0f);
    WaterTrack* left90 = library.Bend("L90", -90.0f);
    WaterTrack* right45 = library.Bend("R45", 45.0f);
    WaterTrack* right30 = library.Bend("R30", 30.0f);
    WaterTrack* left30 = library.Bend("L30", -30.0f);

    // A quarter turn either way is too far, however the rounding falls.
    Game::TrackSegmentCollection* quarter = library.Collection();
    library.Author(*quarter, {library.Segment(right90, left90)}, {}, {}, {});
    TrackTemplateQueue queue;
    EXPECT_EQ(quarter->AddFillTracks(queue, Quat::Identity(), 100.0f), 100.0f);
    EXPECT_TRUE(queue.empty());

    // Two eighth turns the same way make a quarter: only the first is laid.
    Game::TrackSegmentCollection* eighth = library.Collection();
    library.Author(*eighth, {library.Segment(right45)}, {}, {}, {});
    const float length = right45->distance();
    EXPECT_NEAR(eighth->AddFillTracks(queue, Quat::Identity(), 3.0f * length), 2.0f * length, 1e-3f);
    EXPECT_EQ(Names(queue), (Strings{"R45"}));

    // The limit is measured from the heading the fill starts with: 60 degrees off, a 30-degree
    // bend may only turn back.
    Game::TrackSegmentCollection* bends = library.Collection();
    library.Author(*bends, {library.Segment(right30, left30)}, {}, {}, {});
    for (float start : {60.0f, -60.0f}) {
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            Engine::Random::Seed(seed);
            TrackTemplateQueue fill;
            const Quaternion heading = Quat::Euler(0.0f, start, 0.0f);
            bends->AddFillTracks(fill, heading, right30->distance() + left30->distance());
            ASSERT_EQ(fill.count(), 2u);
            EXPECT_NEAR(HeadingAngle(heading * fill[0]->deltaRotation()), 30.0f, 0.01f) << start;
        }
    }
}

// Mirrored bends are answered in nested order (A, B, ..., B', A'), so a fill ends heading as it
// began, and no heading on the way leaves the limit.
TEST(TrackFill, MirrorPiecesNestAndTheFillEndsHeadingAsItBegan) {
    Library library;
    WaterTrack* right40 = library.Bend("R40", 40.0f, 15.0f);
    WaterTrack* left40 = library.Bend("L40", -40.0f, 15.0f);
    WaterTrack* right25 = library.Bend("R25", 25.0f, 25.0f);
    WaterTrack* left25 = library.Bend("L25", -25.0f, 25.0f);
    const std::map<std::string, std::string> partner = {
        {"R40", "L40"}, {"L40", "R40"}, {"R25", "L25"}, {"L25", "R25"}};
    Game::TrackSegmentCollection* collection = library.Collection();
    library.Author(*collection,
                   {library.Segment(library.Straight("S", 10.0f)), library.Segment(right40, left40),
                    library.Segment(right25, left25)},
                   {}, {}, {});

    bool nestedTwoBends = false;
    float widest = 0.0f;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Engine::Random::Seed(seed);
        TrackTemplateQueue queue;
        const float distance = 150.0f;
        const float left = collection->AddFillTracks(queue, Quat::Identity(), distance);

        float laid = 0.0f;
        Quaternion heading = Quat::Identity();
        std::vector<std::string> open;
        for (std::size_t i = 0; i < queue.count(); ++i) {
            laid += queue[i]->distance();
            heading = heading * queue[i]->deltaRotation();
            const float angle = HeadingAngle(heading);
            widest = std::max(widest, angle);
            EXPECT_LT(angle, 90.0f) << "seed " << seed;
            const std::string name = queue[i]->sceneObject()->name;
            if (name == "S") {
                continue;
            }
            // Each bend either answers the innermost open one or opens a new one.
            if (!open.empty() && partner.at(open.back()) == name) {
                open.pop_back();
            } else {
                open.push_back(name);
            }
        }
        EXPECT_TRUE(open.empty()) << "seed " << seed;
        EXPECT_LT(HeadingAngle(heading), 0.05f) << "seed " << seed;
        EXPECT_NEAR(left, distance - laid, 1e-3f) << "seed " << seed;

        const Strings names = Names(queue);
        for (std::size_t i = 0; i + 3 < names.size(); ++i) {
            if (names[i] != "S" && names[i + 1] != "S" && names[i][1] != names[i + 1][1] &&
                partner.at(names[i + 1]) == names[i + 2] && partner.at(names[i]) == names[i + 3]) {
                nestedTwoBends = true;
            }
        }
    }
    EXPECT_TRUE(nestedTwoBends); // P, Q, Q', P' with two different bends came up
    EXPECT_GT(widest, 60.0f);    // the headings came close to the limit
}

} // namespace
