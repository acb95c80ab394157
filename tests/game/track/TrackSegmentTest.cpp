/*
 * Checks the pieces that track chains are built from: the values a segment derives on loading, the
 * way a collection looks up and queues its transitions, and the ring behind TrackTemplateQueue.
 * The data comes from a Library local to each test, which owns the tracks and assets, so the raw
 * pointers here are valid until the test ends. Collections are created first and authored
 * afterwards, and authoring runs the load step that the checks depend on.
 */
#include "game/track/TrackSegmentFixture.h"

#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace {

using Game::WaterTrack;
using SegmentTesting::Library;

TEST(TrackSegment, LoadingDerivesTheTurnAndTheLengthMirrorIncluded) {
    Library library;
    WaterTrack* bend = library.Bend("Bend", 30.0f);
    WaterTrack* mirror = library.Bend("Bend'", -30.0f);
    WaterTrack* straight = library.Straight("Straight", 12.0f);

    const Game::TrackSegment* mirrored = library.Segment(bend, mirror);
    EXPECT_TRUE(mirrored->mirrored());
    // The length counts both pieces, about 10.47 m each for 30 degrees at radius 20, but the turn
    // below is that of the bend alone.
    EXPECT_FLOAT_EQ(mirrored->totalDistance, bend->distance() + mirror->distance());
    EXPECT_LT(Engine::Quat::Angle(mirrored->deltaRotation, bend->deltaRotation()), 0.01f);
    // The mirror answers the bend.
    EXPECT_LT(
        Engine::Quat::Angle(mirrored->deltaRotation * mirror->deltaRotation(), Engine::Quat::Identity()),
        0.01f);

    // Authored without a mirror: the piece is its own mirror and counts once.
    const Game::TrackSegment* single = library.Segment(straight);
    EXPECT_FALSE(single->mirrored());
    EXPECT_EQ(single->mirroredTrack(), straight);
    EXPECT_FLOAT_EQ(single->totalDistance, 12.0f);
    // Naming the piece as its own mirror must give the same as naming none: 12 m, not 24.
    const Game::TrackSegment* self = library.Segment(straight, straight);
    EXPECT_FALSE(self->mirrored());
    EXPECT_FLOAT_EQ(self->totalDistance, 12.0f);
}

TEST(TrackSegmentCollection, TransitionsAreLookedUpByTarget) {
    Library library;
    WaterTrack* joint = library.Straight("Joint", 5.0f);
    WaterTrack* otherJoint = library.Straight("OtherJoint", 5.0f);
    Game::TrackSegmentCollection* from = library.Collection();
    Game::TrackSegmentCollection* joined = library.Collection();
    Game::TrackSegmentCollection* direct = library.Collection();
    Game::TrackSegmentCollection* unknown = library.Collection();
    // One way with a joint, one direct, one without a target, and a second way to `joined` whose
    // joint must lose to the first.
    library.Author(*from, {},
                   {{joined, joint}, {direct, nullptr}, {nullptr, otherJoint}, {joined, otherJoint}}, {}, {});

    struct Case {
        const Game::TrackSegmentCollection* target;
        bool can;
        WaterTrack* track;
    };
    const Case cases[] = {
        {joined, true, joint},     // the first transition to a target counts
        {direct, true, nullptr},   // joins directly
        {unknown, false, nullptr}, // no way there
        {nullptr, false, nullptr}, // a transition without a target is left out
    };
    for (const Case& c : cases) {
        // A direct way and no way both give a null track, so CanTransitionToCollection is what
        // tells them apart.
        EXPECT_EQ(from->CanTransitionToCollection(c.target), c.can);
        EXPECT_EQ(from->GetTransitionTrackToCollection(c.target), c.track);
        Game::TrackTemplateQueue queue;
        from->AddTransition(queue, c.target);
        EXPECT_EQ(queue.count(), c.track != nullptr ? 1u : 0u);
        // Peek gives null on an empty queue, so this also holds for the cases that queue nothing.
        EXPECT_EQ(queue.Peek(), c.track);
    }

    // Loading again rebuilds the map from the transitions as they are now.
    library.Author(*from, {}, {{unknown, otherJoint}}, {}, {});
    // The old way to `joined` must be gone, not merged with the new one.
    EXPECT_FALSE(from->CanTransitionToCollection(joined));
    EXPECT_EQ(from->GetTransitionTrackToCollection(unknown), otherJoint);
}

TEST(TrackSegmentCollection, EmptyListsQueueNothing) {
    Library library;
    Game::TrackSegmentCollection* empty = library.Collection();
    library.Author(*empty, {}, {}, {}, {});
    EXPECT_FALSE(empty->canStart());
    EXPECT_FALSE(empty->canEnd());
    Game::TrackTemplateQueue queue;
    empty->AddStartTrack(queue);
    empty->AddEndTrack(queue);
    // The return value is the distance still to be laid: with no segments, the 50 asked for comes
    // back whole.
    EXPECT_FLOAT_EQ(empty->AddFillTracks(queue, Engine::Quat::Identity(), 50.0f), 50.0f);
    EXPECT_EQ(empty->GetRandomConnectedCollection(), nullptr);
    EXPECT_TRUE(queue.empty());
}

TEST(TrackTemplateQueue, FirstInFirstOutAcrossTheRingAndGrowth) {
    Library library;
    WaterTrack* a = library.Straight("A", 1.0f);
    WaterTrack* b = library.Straight("B", 1.0f);
    // With three slots, two pieces in and out move the front to the last slot. Of the next five,
    // the first goes there, the second wraps to the start, and the fourth no longer fits, so
    // growing has to put a wrapped ring back in order.
    Game::TrackTemplateQueue queue(3);
    // Wrap the ring, then outgrow it while wrapped: order survives both.
    queue.Enqueue(a);
    queue.Enqueue(a);
    EXPECT_EQ(queue.Dequeue(), a);
    EXPECT_EQ(queue.Dequeue(), a);
    for (int i = 0; i < 5; ++i) {
        // Alternating pieces give a, b, a, b, a, so a wrong order after growing shows up below.
        queue.Enqueue(i % 2 == 0 ? a : b);
    }
    EXPECT_EQ(queue.count(), 5u);
    EXPECT_GE(queue.capacity(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(queue.Dequeue(), i % 2 == 0 ? a : b);
    }
    // Taking from an empty queue gives null, which lets callers drain it without asking for the
    // count.
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Peek(), nullptr);
}

} // namespace
