/*
 * Lays chains of pooled track pieces and checks what they answer about position, orientation, side
 * walls, landings, links and materials. Most tests build a Chain, which lays a straight, a curve
 * and a slope end to end, and then query it through Ask. A query's x is the sideways offset from
 * the centre line and its y the distance from the start of the chain, so any linked piece can be
 * asked and passes the query along to the one that holds y. The pieces live in the scene that the
 * Chain shuts down in its destructor, so their pointers must not be used after it goes out of
 * scope.
 */
#include "game/track/WaterTrackFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/track/WaterTrackGetInfoResult.h"
#include "game/track/WaterTrackMesh.h"
#include "paths/ArcSplinePath.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Game::TrackInfo;
using Game::WaterTrack;
using Game::WaterTrackGetInfoResult;
using Game::WaterTrackGetInfoResultType;
using WaterTrackTesting::Chain;
namespace Quat = Engine::Quat;
namespace Vec = Engine::Vec;

// Slack for positions reached by different calculations, such as the end of one piece against the
// start of the next. Where both sides come from the same calculation the tests use a tighter 1e-5
// or exact equality instead.
constexpr float kPositionTolerance = 1e-3f;

// The info is kept beside the result because a query that ends off the track still fills it in,
// and the tests for the chain's ends read it in that case too.
struct Query {
    WaterTrackGetInfoResult result;
    TrackInfo info;
};

// Each call starts with its own TrackInfo, so a value left by an earlier query can't satisfy a
// later check. The y passed in is a distance along the whole chain: on the curve, 2 units in is
// the straight's length plus 2.
Query Ask(WaterTrack* track, float x, float y, float radius, bool clamp = false,
          Engine::Space space = Engine::Space::World) {
    Query query;
    query.result = track->GetTrackInfo(Vector2(x, y), radius, query.info, clamp, space);
    return query;
}

float Distance(const Vector3& a, const Vector3& b) {
    return Vec::Distance(a, b);
}

// This helper and the two after it turn an axis by the answer's rotation. The result is in the
// space the query was asked in: world directions by default, directions in the asked piece's frame
// with Space::Self.
Vector3 Forward(const TrackInfo& info) {
    return info.rotation * Engine::Vectors::forward;
}
Vector3 Right(const TrackInfo& info) {
    return info.rotation * Engine::Vectors::right;
}
Vector3 Up(const TrackInfo& info) {
    return info.rotation * Engine::Vectors::up;
}

// The start of the chain lies where it was placed; every later piece starts exactly where the one
// before ends, facing the same way with the same banking (its lateral points coincide too), even
// though the curve's first point is banked in its own frame.
TEST(WaterTrack, PiecesContinueEachOtherSeamlessly) {
    const Vector3 origin(3.0f, 1.0f, -2.0f);
    const Quaternion heading = Quat::Euler(0.0f, 30.0f, 0.0f);
    Chain chain(origin, heading, 100.0f);

    // Track distance starts at 0 here although the chain is given a game distance of 100; the two
    // scales are checked separately at the end of the test.
    const Query start = Ask(chain.straight, 0.0f, 0.0f, 0.5f);
    EXPECT_LT(Distance(start.info.position, origin), kPositionTolerance);
    EXPECT_LT(Quat::Angle(start.info.rotation, heading), 0.05f);

    WaterTrack* pairs[][2] = {{chain.straight, chain.curve}, {chain.curve, chain.slope}};
    for (const auto& pair : pairs) {
        WaterTrack* before = pair[0];
        WaterTrack* after = pair[1];
        EXPECT_EQ(before->nextTrack(), after);
        EXPECT_EQ(after->previousTrack(), before);
        // The end of one piece and the start of the next are the same y, and a piece answers for
        // both of its own ends. With a straight 10 long, y = 10 gets an answer from the straight
        // when the straight is asked and from the curve when the curve is asked.
        const float joint = before->totalDistance();
        // Points beside the centre line are needed as well: a wrong roll about the centre line
        // would leave the middle points together and move the side points apart.
        for (float x : {-1.0f, 0.0f, 1.0f}) {
            const Query end = Ask(before, x, joint, 0.5f);
            const Query begin = Ask(after, x, joint, 0.5f);
            // Without these two assertions one piece could answer both queries, and the comparison
            // below would hold whatever the seam looked like.
            ASSERT_EQ(end.result.track, before);
            ASSERT_EQ(begin.result.track, after);
            EXPECT_LT(Distance(end.info.position, begin.info.position), kPositionTolerance) << x;
            EXPECT_LT(Quat::Angle(end.info.rotation, begin.info.rotation), 0.05f) << x;
        }
    }

    // Offsets chain: track distance from the chain's start, game distance from the run's.
    const float ls = chain.straight->distance();
    const float lc = chain.curve->distance();
    // With the straight 10 long and the curve lc long, the curve ends at 10 + lc in track
    // distance, and the straight ends at 100 + 10 = 110 in game distance.
    EXPECT_FLOAT_EQ(chain.curve->totalDistance(), ls + lc);
    EXPECT_FLOAT_EQ(chain.slope->totalDistance(), ls + lc + chain.slope->distance());
    EXPECT_FLOAT_EQ(chain.straight->totalGameDistance(), 100.0f + ls);
    EXPECT_FLOAT_EQ(chain.slope->totalGameDistance(), 100.0f + ls + lc + chain.slope->distance());
}

TEST(WaterTrack, TheChainAnswersFromThePieceThePointLiesOn) {
    Chain chain;
    const float end = chain.straight->totalDistance();
    // The handover is strict: y = 10 still belongs to the straight, and y = 10.01 goes to the
    // curve. The last two checks cross the middle piece, one backwards and one forwards, so the
    // query has to be passed on twice.
    EXPECT_EQ(Ask(chain.straight, 0.0f, end, 0.5f).result.track, chain.straight) << "exactly at the end";
    EXPECT_EQ(Ask(chain.straight, 0.0f, end + 0.01f, 0.5f).result.track, chain.curve) << "just beyond";
    EXPECT_EQ(Ask(chain.slope, 0.0f, 1.0f, 0.5f).result.track, chain.straight) << "two pieces back";
    EXPECT_EQ(Ask(chain.straight, 0.0f, chain.slope->totalDistance() - 1.0f, 0.5f).result.track, chain.slope);

    // Whichever piece is asked, the same track coordinates give the same point.
    const float y = chain.curve->totalDistance() - 2.0f;
    // The curve does the calculation in both cases, directly or on behalf of the slope, so the
    // tolerance is much tighter than at a seam.
    const Query direct = Ask(chain.curve, 0.7f, y, 0.5f);
    const Query relayed = Ask(chain.slope, 0.7f, y, 0.5f);
    EXPECT_EQ(relayed.result.track, chain.curve);
    EXPECT_LT(Distance(direct.info.position, relayed.info.position), 1e-5f);
}

// A kept centre line gives the bits the full query gives, on every piece, across the surface and
// beyond the chain's ends, and is refused wherever a neighbour would answer.
TEST(WaterTrack, AKeptCentreLineAnswersAsTheQueryDoes) {
    Chain chain;
    const auto same = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    for (WaterTrack* piece : {chain.straight, chain.curve, chain.slope}) {
        const float start = piece->totalDistance() - piece->distance();
        // The list covers both sides of both ends. For the curve, start - 3 belongs to the
        // straight and the end + 0.01 to the slope, so those are refused. For the straight, start
        // - 3 is ahead of the whole chain and no neighbour can take it, so the line is kept.
        const float distances[] = {start - 3.0f, start, start + 0.37f, piece->totalDistance() - 1.1f,
                                   piece->totalDistance(), piece->totalDistance() + 0.01f,
                                   piece->totalDistance() + 4.0f};
        for (const float y : distances) {
            WaterTrack::CentreLine line;
            const bool kept = piece->CentreLineAt(y, line);
            const Query whole = Ask(piece, 0.0f, y, 0.2f);
            // A null track counts as the piece's own answer: it means the query ran off the chain
            // and this piece extended its own end. On the slope with radius 0.2, 0.01 past the end
            // still names the slope and 4 past the end names no track, yet a line is kept in both
            // cases.
            EXPECT_EQ(kept, whole.result.track == piece || whole.result.track == nullptr)
                << "at " << y << ": a line is kept exactly where this piece answers itself";
            // One line serves all these offsets, since it depends on y alone. They reach past the
            // edges on both sides; -3 lies outside even the widest piece.
            for (const float x : {-3.0f, -0.6f, 0.0f, 1.25f, 2.4f}) {
                if (!kept) {
                    continue;
                }
                // The query is left unclamped so that it uses x as given. With clamping, a wall
                // would pull x inwards and the two positions would no longer describe the same
                // point.
                const Query query = Ask(piece, x, y, 0.2f);
                Vector3 position(0.0f);
                Quaternion rotation = Quat::Identity();
                piece->SurfaceAcross(line, x, position, rotation);
                EXPECT_TRUE(same(position, query.info.position)) << "at " << x << ", " << y;
                EXPECT_TRUE(rotation.w == query.info.rotation.w && rotation.x == query.info.rotation.x &&
                            rotation.y == query.info.rotation.y && rotation.z == query.info.rotation.z)
                    << "at " << x << ", " << y;
            }
        }
    }
}

// Each end is asked for from the far end of the chain, so the query has to pass through all three
// pieces before it runs out of track. The tube counts as on the track until it is a radius past
// the end: with radius 0.5, 0.25 past is OnTrack and 0.75 past is OffFront or OffBack.
TEST(WaterTrack, BeyondTheEndsOfTheChainTheCentreLineGoesOnStraight) {
    Chain chain;
    const float radius = 0.5f;
    const float end = chain.slope->totalDistance();
    const Query last = Ask(chain.slope, 0.0f, end, radius);

    struct Case {
        const char* name;
        WaterTrack* asked;
        float beyond; // signed distance past the end (positive) or before the start (negative)
        WaterTrackGetInfoResultType type;
    };
    const Case cases[] = {
        {"past the end by half a radius", chain.straight, 0.5f * radius,
         WaterTrackGetInfoResultType::OnTrack},
        {"past the end by 1.5 radii", chain.straight, 1.5f * radius, WaterTrackGetInfoResultType::OffFront},
        {"before the start by half a radius", chain.slope, -0.5f * radius,
         WaterTrackGetInfoResultType::OnTrack},
        {"before the start by 1.5 radii", chain.slope, -1.5f * radius, WaterTrackGetInfoResultType::OffBack},
    };
    const Query first = Ask(chain.straight, 0.0f, 0.0f, radius);
    for (const Case& c : cases) {
        const bool front = c.beyond > 0.0f;
        // The chain starts at y = 0, so a negative distance before the start is already the
        // coordinate to ask for; past the end it has to be added to the chain's length.
        const Query q = Ask(c.asked, 0.0f, front ? end + c.beyond : c.beyond, radius);
        EXPECT_EQ(q.result.type, c.type) << c.name;
        WaterTrack* expectedTrack = front ? chain.slope : chain.straight;
        EXPECT_EQ(q.result.track, c.type == WaterTrackGetInfoResultType::OnTrack ? expectedTrack : nullptr)
            << c.name;
        // Filled either way: along the end direction, keeping the end's orientation.
        const Query& edge = front ? last : first;
        // The sign of the distance picks the direction: -0.75 times the forward direction at the
        // start lands 0.75 behind it.
        const Vector3 expected = edge.info.position + Forward(edge.info) * c.beyond;
        EXPECT_LT(Distance(q.info.position, expected), kPositionTolerance) << c.name;
        EXPECT_LT(Quat::Angle(q.info.rotation, edge.info.rotation), 0.05f) << c.name;
    }
}

// The right wall runs from (startWidth, 0) to (endWidth, L) across the piece; its normal must be
// perpendicular to that line and point back to the centre. The left wall is its mirror image.
void ExpectWallNormal(const TrackInfo& info, const WaterTrack& track, float side) {
    // Half-width gained per unit of length, for the straight (2.5 - 2.0) / 10 = 0.05. The division
    // needs a piece with length, so this helper can't be used on a zero-length one.
    const float taper = (track.endWidth() - track.startWidth()) / track.distance();
    // The side (1 for right, -1 for left) mirrors the sideways part: on the straight the right
    // wall runs along (0.05, 0, 1) and the left along (-0.05, 0, 1), before they are made unit
    // length.
    const Vector3 wallLine = info.rotation * Vec::Normalize(Vector3(side * taper, 0.0f, 1.0f));
    const Vector3 normal = info.collisionInfo.collisionNormal;
    EXPECT_NEAR(Vec::Magnitude(normal), 1.0f, 1e-5f);
    EXPECT_NEAR(Vec::Dot(normal, wallLine), 0.0f, 1e-5f);
    EXPECT_NEAR(Vec::Dot(normal, Up(info)), 0.0f, 1e-5f);
    // The normal isn't exactly sideways, because the wall leans with the taper. At a taper of 0.05
    // the product is about -0.9988, so -0.9 leaves room for the lean and still rejects a normal
    // that points outwards.
    EXPECT_LT(side * Vec::Dot(normal, Right(info)), -0.9f) << "points inwards";
}

TEST(WaterTrack, SidesDecideWhetherATubeIsHeldOrLeaves) {
    Chain chain;
    const float r = 1.0f;
    // Halfway along each piece, where the widths are 2.25 (straight) and 1.75 (curve).
    const float ys = chain.straight->distance() * 0.5f;
    const float yc = chain.straight->totalDistance() + chain.curve->distance() * 0.5f;
    // The case table below is written for these two widths. If the fixture's widths change, these
    // assertions stop the test before it reports misleading failures.
    ASSERT_FLOAT_EQ(chain.straight->GetWidth(ys), 2.25f);
    ASSERT_FLOAT_EQ(chain.curve->GetWidth(yc), 1.75f);

    struct Case {
        const char* name;
        WaterTrack* track;
        float x;
        float y;
        WaterTrackGetInfoResultType type;
        bool collision;
        float penetration;
    };
    // A wall's penetration is the offset plus the radius minus the width, negative on the left:
    // 1.25 + 1 - 1.75 = 0.5 on the curve, and -(1.75 + 1 - 2.25) = -0.5 on the straight. A sum of
    // exactly 0, as at x = 0.75, is no collision. A wall holds the tube however far it has gone
    // past, while an open side lets it go once the centre is a full radius beyond the edge.
    const Case cases[] = {
        {"open right, 0.9 radius beyond", chain.straight, 2.25f + 0.9f, ys,
         WaterTrackGetInfoResultType::OnTrack, false, 0.0f},
        {"open right, a radius beyond", chain.straight, 2.25f + 1.0f, ys,
         WaterTrackGetInfoResultType::OffRight, false, 0.0f},
        {"open left, 0.9 radius beyond", chain.curve, -1.75f - 0.9f, yc, WaterTrackGetInfoResultType::OnTrack,
         false, 0.0f},
        {"open left, a radius beyond", chain.curve, -1.75f - 1.0f, yc, WaterTrackGetInfoResultType::OffLeft,
         false, 0.0f},
        {"right wall touched", chain.curve, 1.25f, yc, WaterTrackGetInfoResultType::OnTrack, true, 0.5f},
        {"right wall passed", chain.curve, 3.75f, yc, WaterTrackGetInfoResultType::OnTrack, true, 3.0f},
        {"right wall just clear", chain.curve, 0.75f, yc, WaterTrackGetInfoResultType::OnTrack, false, 0.0f},
        {"left wall touched", chain.straight, -1.75f, ys, WaterTrackGetInfoResultType::OnTrack, true, -0.5f},
        {"left wall passed", chain.straight, -4.25f, ys, WaterTrackGetInfoResultType::OnTrack, true, -3.0f},
    };
    for (const Case& c : cases) {
        const Query q = Ask(c.track, c.x, c.y, r);
        EXPECT_EQ(q.result.type, c.type) << c.name;
        EXPECT_EQ(q.result.track, c.type == WaterTrackGetInfoResultType::OnTrack ? c.track : nullptr)
            << c.name;
        EXPECT_EQ(q.info.collisionInfo.collision, c.collision) << c.name;
        EXPECT_NEAR(q.info.collisionInfo.penetrationDistance, c.penetration, 1e-5f) << c.name;
        if (c.collision) {
            ExpectWallNormal(q.info, *c.track, c.x > 0.0f ? 1.0f : -1.0f);
        } else {
            EXPECT_EQ(q.info.collisionInfo.collisionNormal, Engine::Vectors::zero) << c.name;
        }
        // An unclamped query reports the penetration but leaves x as it was given, even behind a
        // wall; moving the tube back is up to the caller.
        EXPECT_FLOAT_EQ(q.info.trackPosition.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(q.info.trackPosition.y, c.y) << c.name;
        // The surface is flat across, so a point at x is the centre line's point moved by x along
        // its right direction, beyond the edges too.
        const Query centre = Ask(c.track, 0.0f, c.y, r);
        EXPECT_LT(Distance(q.info.position, centre.info.position + Right(centre.info) * c.x),
                  kPositionTolerance)
            << c.name;
    }

    // A centre exactly on the centre line is judged by the left side: with a radius wider than
    // the piece, the straight's left wall holds it and the curve's open left lets it be.
    const Query straightCentre = Ask(chain.straight, 0.0f, ys, 3.0f);
    EXPECT_TRUE(straightCentre.info.collisionInfo.collision);
    // The left wall gives -(0 + 3 - 2.25) = -0.75.
    EXPECT_NEAR(straightCentre.info.collisionInfo.penetrationDistance, -0.75f, 1e-5f);
    const Query curveCentre = Ask(chain.curve, 0.0f, yc, 3.0f);
    // The right wall would have given 0 + 3 - 1.75 = 1.25, but it isn't consulted for a centre at
    // x = 0.
    EXPECT_FALSE(curveCentre.info.collisionInfo.collision);
    EXPECT_EQ(curveCentre.result.type, WaterTrackGetInfoResultType::OnTrack);
}

// Clamping moves the centre so that the tube just touches the wall: the width minus the radius,
// 2.25 - 0.5 = 1.75 on the straight's left side and 1.5 - 0.5 = 1.0 on the slope. An open side
// leaves x alone, so the tube can still fall off. When the query is handed on, the answering
// piece's width and walls count: the straight is open on the right, yet x = 5 asked of it at the
// slope's distance comes back as 1.0.
TEST(WaterTrack, ClampingKeepsTheTubeInsideWallsOnly) {
    Chain chain;
    const float r = 0.5f;
    const float ys = chain.straight->distance() * 0.5f; // width 2.25, left wall, open right
    const float yc =
        chain.straight->totalDistance() + chain.curve->distance() * 0.5f; // width 1.75, open left
    const float yl = chain.curve->totalDistance() + 4.0f;                 // width 1.5, walls on both sides

    struct Case {
        const char* name;
        WaterTrack* asked;
        float x;
        float y;
        float expectedX;
    };
    const Case cases[] = {
        {"left wall", chain.straight, -5.0f, ys, r - 2.25f},
        {"open right", chain.straight, 5.0f, ys, 5.0f},
        {"open left", chain.curve, -5.0f, yc, -5.0f},
        {"both walls, right", chain.slope, 5.0f, yl, 1.5f - r},
        {"both walls, left", chain.slope, -5.0f, yl, r - 1.5f},
        {"inside", chain.slope, 0.3f, yl, 0.3f},
        {"handed on from the first piece", chain.straight, 5.0f, yl, 1.5f - r},
    };
    for (const Case& c : cases) {
        const Query clamped = Ask(c.asked, c.x, c.y, r, true);
        EXPECT_FLOAT_EQ(clamped.info.trackPosition.x, c.expectedX) << c.name;
        // Asking again at the expected x without clamping shows that the position and the type are
        // worked out from the clamped x rather than from the x passed in.
        const Query atClamped = Ask(c.asked, c.expectedX, c.y, r, false);
        EXPECT_LT(Distance(clamped.info.position, atClamped.info.position), 1e-5f) << c.name;
        EXPECT_EQ(clamped.result.type, atClamped.result.type) << c.name;
    }
}

TEST(WaterTrack, LocalSpaceIsRelativeToTheAskedPiece) {
    Chain chain;
    // The frame stays the asked piece's own even when another piece answers, so this one transform
    // turns both answers back into the world.
    const Engine::Transform& frame = *chain.straight->transform();
    // On the asked piece, and on a piece further along (the neighbour answers in the world, the
    // asked piece turns it into its own frame).
    for (float y : {4.0f, chain.curve->totalDistance() + 3.0f}) {
        // On the straight these offsets touch nothing, as its width at y = 4 is 2.2. On the slope
        // 1.4 + 0.5 exceeds 1.5 on either side, so the check on the normals compares real ones and
        // not just zeros.
        for (float x : {-1.4f, 1.4f}) {
            const Query world = Ask(chain.straight, x, y, 0.5f);
            const Query local = Ask(chain.straight, x, y, 0.5f, false, Engine::Space::Self);
            EXPECT_EQ(local.result.track, world.result.track);
            EXPECT_LT(Distance(frame.TransformPoint(local.info.position), world.info.position), 1e-4f) << y;
            EXPECT_LT(Quat::Angle(frame.rotation() * local.info.rotation, world.info.rotation), 0.05f) << y;
            EXPECT_LT(Distance(frame.TransformDirection(local.info.collisionInfo.collisionNormal),
                               world.info.collisionInfo.collisionNormal),
                      1e-4f);
        }
    }
    // The first piece stands turned and moved, so the two spaces really differ.
    EXPECT_GT(Distance(Ask(chain.straight, 0, 4, 0.5f, false, Engine::Space::Self).info.position,
                       Ask(chain.straight, 0, 4, 0.5f).info.position),
              1.0f);
}

TEST(WaterTrack, FallingRaysLandOnTheSurfaceWithinARadius) {
    Chain chain;
    const float r = 0.5f;
    const float y = 5.0f;
    const float w = chain.straight->GetWidth(y); // 2.25
    const Query centre = Ask(chain.straight, 0.0f, y, r);
    const Vector3 up = Up(centre.info);
    const Vector3 right = Right(centre.info);
    const Vector3 surface = centre.info.position;

    struct Case {
        const char* name;
        float lateral;
        float startHeight;
        float length;
        bool lands;
    };
    // A ray lands if it gets within a radius of the surface, so stopping 0.25 above counts and
    // stopping 1.0 above doesn't. The one starting 0.3 below never crosses the surface but begins
    // within the radius of 0.5. Sideways the same radius is allowed past either edge, wall or
    // open: with w = 2.25, 2.5 lands and 3.0 misses.
    const Case cases[] = {
        {"through the surface", 0.4f, 3.0f, 6.0f, true},
        {"stopping half a radius above", 0.4f, 3.0f, 3.0f - 0.5f * r, true},
        {"stopping two radii above", 0.4f, 3.0f, 3.0f - 2.0f * r, false},
        {"half a radius beyond the open edge", w + 0.5f * r, 3.0f, 6.0f, true},
        {"half a radius beyond the wall", -w - 0.5f * r, 3.0f, 6.0f, true},
        {"1.5 radii beyond the open edge", w + 1.5f * r, 3.0f, 6.0f, false},
        {"1.5 radii beyond the wall", -w - 1.5f * r, 3.0f, 6.0f, false},
        {"below the surface", 0.4f, -0.3f, 1.0f, true},
    };
    for (const Case& c : cases) {
        const Engine::Ray ray(surface + right * c.lateral + up * c.startHeight, -up);
        TrackInfo info;
        // Seeded with a value no case produces, so a miss has to clear the info rather than leave
        // it untouched.
        info.trackPosition = Vector2(9.0f, 9.0f);
        const bool landed = chain.straight->CheckCollision(ray, c.length, r, info);
        EXPECT_EQ(landed, c.lands) << c.name;
        if (!landed) {
            const TrackInfo zero{};
            EXPECT_EQ(info.trackPosition, zero.trackPosition) << c.name;
            EXPECT_EQ(info.position, zero.position) << c.name;
            continue;
        }
        EXPECT_NEAR(info.trackPosition.x, c.lateral, 1e-4f) << c.name;
        EXPECT_NEAR(info.trackPosition.y, y, 1e-4f) << c.name;
        // The landing point is on the surface itself, whatever height the ray stopped at.
        EXPECT_LT(Distance(info.position, surface + right * c.lateral), kPositionTolerance) << c.name;
        EXPECT_LT(Quat::Angle(info.rotation, centre.info.rotation), 0.05f) << c.name;
        // A landing beyond the wall reports no side collision either; that is left to the track
        // query.
        EXPECT_FALSE(info.collisionInfo.collision);
    }

    // On the banked curve the landing point agrees with the track query at the same coordinates.
    const float yc = chain.straight->totalDistance() + chain.curve->distance() * 0.4f;
    const Query onCurve = Ask(chain.curve, 0.6f, yc, r);
    TrackInfo landed;
    ASSERT_TRUE(chain.curve->CheckCollision(
        Engine::Ray(onCurve.info.position + Up(onCurve.info) * 2.0f, -Up(onCurve.info)), 4.0f, r, landed));
    // Asks at the coordinates the landing reported, so this checks that its position and its
    // coordinates agree with each other. The two checks after it compare them with the point the
    // ray was aimed at.
    const Query there = Ask(chain.curve, landed.trackPosition.x, landed.trackPosition.y, r);
    EXPECT_LT(Distance(landed.position, there.info.position), 0.01f);
    EXPECT_NEAR(landed.trackPosition.x, 0.6f, 0.05f);
    EXPECT_NEAR(landed.trackPosition.y, yc, 0.05f);
}

TEST(WaterTrack, DistancesWidthsAndKillHeights) {
    Chain chain(Vector3(0.0f), Quat::Identity(), 100.0f);
    WaterTrack& curve = *chain.curve;
    const float start = curve.totalDistance() - curve.distance();

    // Outside the piece the width stays at that of the nearer end. Inside it runs evenly: a
    // quarter of the way from 2.0 to 1.5 is 1.875.
    EXPECT_FLOAT_EQ(curve.GetWidth(start - 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.GetWidth(start + curve.distance() * 0.25f), 1.875f);
    EXPECT_FLOAT_EQ(curve.GetWidth(curve.totalDistance() + 3.0f), 1.5f);

    // The curve starts 10 along the chain, so one unit further is 100 + 10 + 1 = 111 in game
    // distance.
    EXPECT_FLOAT_EQ(curve.GetGameDistance(start + 1.0f), 100.0f + chain.straight->distance() + 1.0f);
    EXPECT_FLOAT_EQ(curve.GetGameDistance(curve.totalDistance() + 7.0f), curve.totalGameDistance())
        << "capped";

    curve.SetKillHeight(12.0f);
    TrackInfo info;
    info.position = Vector3(0.0f, 3.0f, 0.0f);
    WaterTrackGetInfoResult flewOffTheEnd;
    flewOffTheEnd.type = WaterTrackGetInfoResultType::OffFront;
    WaterTrackGetInfoResult overTheSide;
    overTheSide.type = WaterTrackGetInfoResultType::OffRight;
    // The two ways of leaving use different bases, and both answers fit a drop of 5: off the front
    // it is taken from the height that was set, 12 - 5 = 7, and over the side from the point's own
    // height, 3 - 5 = -2.
    EXPECT_FLOAT_EQ(curve.GetKillHeight(flewOffTheEnd, info), 7.0f);
    EXPECT_FLOAT_EQ(curve.GetKillHeight(overTheSide, info), -2.0f);
}

TEST(WaterTrack, ATemplateThatWasNeverCreatedStillKnowsItsShape) {
    // Must exist before the template is made. There is no Chain here to hold an application or to
    // empty the scene, so the test does both itself, with the shutdown as its last step while the
    // application is still alive.
    Engine::Application app;
    WaterTrack* curve = WaterTrackTesting::MakeTemplate(WaterTrackTesting::BankedCurve());
    ASSERT_FALSE(curve->sceneObject()->activeInHierarchy());
    const auto* path = curve->GetComponent<Paths::ArcSplinePath>();
    EXPECT_FLOAT_EQ(curve->distance(), path->distance());
    EXPECT_GT(curve->distance(), 0.0f);
    // The heading change the generator adds up: first point's orientation against the last's.
    const Quaternion expected =
        Quat::Euler(0.0f, 0.0f, 10.0f) * Quat::Inverse(Quat::Euler(0.0f, 90.0f, -20.0f));
    // The order of the product matters: swapping the two orientations inside it would give the
    // inverse turn.
    EXPECT_LT(Quat::Angle(curve->deltaRotation(), expected), 0.01f);
    EXPECT_FLOAT_EQ(curve->startWidth(), 2.0f);
    EXPECT_FLOAT_EQ(curve->endWidth(), 1.5f);
    EXPECT_EQ(curve->leftSideType(), Game::SideType::Open);
    EXPECT_EQ(curve->rightSideType(), Game::SideType::Wall);
    EXPECT_FLOAT_EQ(curve->minFoamDistance(), 0.5f);
    EXPECT_FLOAT_EQ(curve->maxFoamDistance(), 1.5f);
    Engine::SceneManager::Shutdown();
}

TEST(WaterTrack, GivingAPieceBackUnlinksItAndTheChainStopsAtTheGap) {
    Chain chain;
    WaterTrack* curve = chain.curve;
    WaterTrack::Deactivate(curve);
    EXPECT_FALSE(curve->sceneObject()->activeSelf());
    EXPECT_EQ(curve->nextTrack(), nullptr);
    EXPECT_EQ(curve->previousTrack(), nullptr);
    EXPECT_EQ(chain.straight->nextTrack(), curve) << "the neighbours' links are left as they were";
    EXPECT_EQ(chain.slope->previousTrack(), curve);

    // The given-back piece no longer answers for the chain.
    const Query pastStraight = Ask(chain.straight, 0.0f, chain.straight->totalDistance() + 2.0f, 0.5f);
    // The straight still points at the curve, so a link that isn't null does not prove the
    // neighbour is laid. The query has to notice that the curve was given back and treat the gap
    // as the end of the chain.
    EXPECT_EQ(pastStraight.result.type, WaterTrackGetInfoResultType::OffFront);
    const Query beforeSlope =
        Ask(chain.slope, 0.0f, chain.slope->totalDistance() - chain.slope->distance() - 2.0f, 0.5f);
    EXPECT_EQ(beforeSlope.result.type, WaterTrackGetInfoResultType::OffBack);

    // Laid again after the slope, the pool hands the same piece out; the slope's old link back to
    // it must not send a query behind the slope round in a loop.
    WaterTrack* again = WaterTrack::Activate(chain.curveTemplate);
    // The loop can only arise if the pool returns this very piece. The slope's previous and next
    // links then both point at the curve, and a query behind the slope could go to the curve,
    // which lies ahead, and straight back again.
    ASSERT_EQ(again, curve);
    again->AttachToTrack(*chain.slope);
    EXPECT_EQ(chain.slope->previousTrack(), curve);
    const Query behind =
        Ask(chain.slope, 0.0f, chain.slope->totalDistance() - chain.slope->distance() - 2.0f, 0.5f);
    EXPECT_EQ(behind.result.type, WaterTrackGetInfoResultType::OffBack);
    EXPECT_EQ(Ask(chain.slope, 0.0f, again->totalDistance() - 1.0f, 0.5f).result.track, again);
}

TEST(WaterTrack, WaterAndWallMaterialsContinueTheirPatternFromThePieceOffset) {
    Chain chain;
    const int id = Engine::Shader::PropertyId("_distanceOffset");
    struct Case {
        WaterTrack* track;
        float offset;
    };
    // The offset is the track distance at which the piece starts. The straight's is 0 although the
    // chain's game distance starts at 100, so that offset plays no part in the pattern.
    const Case cases[] = {{chain.straight, 0.0f},
                          {chain.curve, chain.straight->distance()},
                          {chain.slope, chain.curve->totalDistance()}};
    Engine::MaterialPropertyBlock block;
    for (const Case& c : cases) {
        const auto* renderer = c.track->GetComponent<Engine::MeshRenderer>();
        for (int index : {1, 2}) { // the water and the wall material
            renderer->GetPropertyBlock(block, index);
            EXPECT_TRUE(block.HasFloat(id)) << index;
            EXPECT_FLOAT_EQ(block.GetFloat(id), c.offset) << index;
        }
        // The same block is reused and held the wall's offset a moment ago, so this also relies on
        // GetPropertyBlock replacing the old contents.
        renderer->GetPropertyBlock(block, 0); // the rock material is left alone
        EXPECT_FALSE(block.HasFloat(id));
    }
}

TEST(WaterTrack, CreatedPiecesCarryTheirSurfaceMeshAndAColliderAroundIt) {
    Chain chain;
    struct Case {
        WaterTrack* track;
    };
    for (const Case& c : {Case{chain.straight}, Case{chain.curve}, Case{chain.slope}}) {
        const Engine::Mesh* mesh = c.track->GetComponent<Engine::MeshFilter>()->sharedMesh();
        ASSERT_NE(mesh, nullptr);
        const int rings = static_cast<int>(
            Game::WaterTrackMesh::RingDistances(*c.track->GetComponent<Paths::ArcSplinePath>()).size());
        ASSERT_EQ(mesh->subMeshCount(), 2);
        // Neighbouring rings are joined by two triangles, six indices; three rings would give 12.
        EXPECT_EQ(mesh->subMeshIndexCount(Game::WaterTrackMesh::surfaceSubMesh), (rings - 1) * 6);
        EXPECT_GT(mesh->subMeshIndexCount(Game::WaterTrackMesh::shellSubMesh), 0);
        const auto* collider = c.track->GetComponent<Engine::BoxCollider>();
        Engine::Bounds box(collider->center(), collider->size());
        box.extents += Vector3(1e-4f); // vertices on the faces, give or take rounding
        for (const Vector3& vertex : mesh->vertices()) {
            EXPECT_TRUE(box.Contains(vertex));
        }
        // A tube resting on the surface is inside the box.
        const Query resting = Ask(c.track, 0.3f, c.track->totalDistance() - c.track->distance() * 0.5f, 0.5f,
                                  false, Engine::Space::Self);
        // Half a unit, the radius, above the surface is the centre of the resting tube. The query
        // is made in Space::Self because the collider's box and the mesh vertices are in the
        // piece's own frame.
        EXPECT_TRUE(box.Contains(resting.info.position + Up(resting.info) * 0.5f));
    }
}

TEST(WaterTrack, QueriesAllocateNothing) {
    Chain chain;
    const float end = chain.slope->totalDistance();
    TrackInfo info;
    const auto run = [&] {
        float sum = 0.0f;
        // Starts before the chain and stops after it, so handing on, answering and running off
        // both ends are all exercised. The second query adds clamping and local space, and its x
        // of -3 goes over the curve's open left side.
        for (float y = -1.0f; y < end + 1.0f; y += 0.37f) {
            sum += chain.straight->GetTrackInfo(Vector2(0.8f, y), 0.5f, info).type ==
                   WaterTrackGetInfoResultType::OnTrack;
            sum += chain.curve->GetTrackInfo(Vector2(-3.0f, y), 0.5f, info, true, Engine::Space::Self).type ==
                   WaterTrackGetInfoResultType::OnTrack;
            sum += info.position.x;
        }
        const Engine::Ray ray(Ask(chain.curve, 0.0f, end - 12.0f, 0.5f).info.position + Vector3(0, 2, 0),
                              Engine::Vectors::down);
        sum += chain.curve->CheckCollision(ray, 4.0f, 0.5f, info) ? 1.0f : 0.0f;
        sum += chain.slope->GetWidth(end - 1.0f) + chain.slope->GetGameDistance(end);
        return sum;
    };
    // The first run may still allocate for anything set up on first use, so the counter is created
    // after it.
    const float warm = run();
    Testing::AllocationCounter counter;
    const float again = run();
    EXPECT_EQ(counter.count(), 0u);
    // The sums must be equal to the bit: a query that left some state behind could change the
    // second run.
    EXPECT_EQ(warm, again);
}

// The generator lays pieces as they come into view and gives them back behind the tube; once the
// pool and the renderers' property blocks have been used, relaying a piece allocates nothing.
TEST(WaterTrack, RelayingAPooledPieceAllocatesNothingOnceWarm) {
    Chain chain;
    const auto relay = [&] {
        // Giving the piece back comes first, so that the pool has one to hand out again. The
        // returned pointer is stored in the chain because the code doesn't rely on getting the
        // same object.
        WaterTrack::Deactivate(chain.slope);
        chain.slope = WaterTrack::Activate(chain.slopeTemplate);
        chain.slope->AttachToTrack(*chain.curve);
        WaterTrack::Deactivate(chain.straight);
        chain.straight = WaterTrack::Activate(chain.straightTemplate);
        chain.straight->PositionAsFirstTrack(Vector3(0.0f), Quat::Identity(), 0.0f);
    };
    // Frames pass between one relay and the next, as in a run.
    for (int warm = 0; warm < 3; ++warm) {
        relay();
        Engine::Application::current()->Step();
    }
    // Created after three warm rounds. The counted part includes the frame steps, so work put off
    // until the next frame is counted as well.
    Testing::AllocationCounter counter;
    for (int frame = 0; frame < 3; ++frame) {
        relay();
        Engine::Application::current()->Step();
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(chain.curve->nextTrack(), chain.slope);
}

// A path of no length (two points in the same place) must not poison the chain with NaNs.
TEST(WaterTrack, AZeroLengthPieceAnswersWithFiniteValues) {
    Chain chain;
    // The widths differ on purpose: over no length, a taper of (2 - 1) / 0 would be infinite and
    // could spoil the width and the wall's normal.
    WaterTrackTesting::PieceDesign stub{"Stub",
                                        {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}},
                                        1.0f,
                                        2.0f,
                                        Game::SideType::Wall,
                                        Game::SideType::Wall};
    WaterTrack* zero = WaterTrack::Activate(WaterTrackTesting::MakeTemplate(stub));
    ASSERT_EQ(zero->distance(), 0.0f);
    zero->AttachToTrack(*chain.slope);
    const float at = zero->totalDistance();
    // The slope ends where the stub both starts and ends. So at - 1 is answered by the slope, at
    // by the stub, and the last two lie beyond the chain, one within the radius of 0.5 and one
    // outside it.
    for (float y : {at - 1.0f, at, at + 0.2f, at + 3.0f}) {
        for (float x : {-2.5f, 0.0f, 0.9f}) {
            const Query q = Ask(zero, x, y, 0.5f, true);
            for (float value :
                 {q.info.position.x, q.info.position.y, q.info.position.z, q.info.trackPosition.x,
                  q.info.collisionInfo.penetrationDistance, q.info.collisionInfo.collisionNormal.x,
                  q.info.collisionInfo.collisionNormal.z}) {
                EXPECT_TRUE(std::isfinite(value)) << x << ", " << y;
            }
        }
        EXPECT_TRUE(std::isfinite(zero->GetWidth(y)));
    }
    // Its wall holds the tube like any other.
    const Query pressed = Ask(zero, 0.9f, at, 0.5f);
    EXPECT_TRUE(pressed.info.collisionInfo.collision);
    EXPECT_NEAR(Vec::Magnitude(pressed.info.collisionInfo.collisionNormal), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(zero->GetGameDistance(at + 4.0f), zero->totalGameDistance());
}

} // namespace
