/*
 * Pins down the empty values of the shared track query constants and of a default-built TrackInfo:
 * null, zero and no collision.
 */
#include "game/track/TrackCollisionInfo.h"
#include "game/track/TrackInfo.h"
#include "game/track/WaterTrackGetInfoResult.h"

#include <gtest/gtest.h>

namespace {

using Game::WaterTrackGetInfoResultType;

TEST(TrackQueryTypes, SharedConstantsAreEmpty) {
    const Game::TrackCollisionInfo& none = Game::TrackCollisionInfo::none;
    EXPECT_FALSE(none.collision);
    EXPECT_EQ(none.collisionNormal, Engine::Vector3(0.0f));
    EXPECT_EQ(none.penetrationDistance, 0.0f);

    EXPECT_EQ(Game::WaterTrackGetInfoResult::defaultResult.track, nullptr);
    EXPECT_EQ(Game::WaterTrackGetInfoResult::defaultResult.type, WaterTrackGetInfoResultType::None);

    const Game::TrackInfo info;
    EXPECT_EQ(info.trackPosition, Engine::Vector2(0.0f));
    EXPECT_EQ(info.position, Engine::Vector3(0.0f));
    // Four zeros, not the identity rotation, so a default TrackInfo needs a real rotation before
    // it can turn anything.
    EXPECT_EQ(info.rotation, Engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(info.collisionInfo.collision);
}
} // namespace
