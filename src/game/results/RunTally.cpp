/*
 * Counts a run's holes, pickups and obstacles from the events it listens to while enabled. Holes
 * and pickups count at once, while obstacles wait in a fixed buffer until their distance can be
 * read. CountAnnounced empties that buffer after the updates, when it is full and on disable.
 */
#include "game/results/RunTally.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/UpdateOrders.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/items/TrackHealthPickup.h"
#include "game/items/TrackObstacle.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER_COMPONENT(Game::RunTally, "RunTally", Game::UpdateOrders::runTally);

namespace Game {

void RunTally::OnEnable() {
    _tube = sceneObject()->GetComponent<PlayerCharacterTube>();
    if (_tube != nullptr) {
        _tube->AddDamageListener<&RunTally::OnDamage>(this, TubeDamageOrders::runTally);
    }
    TrackObstacle::onTrackObstacleCreated.Subscribe<&RunTally::OnObstacleCreated>(this);
    TrackHealthPickup::onCollected.Subscribe<&RunTally::OnPickupCollected>(this);
}

void RunTally::OnDisable() {
    // Obstacles announced since the last AfterUpdate still wait in the buffer and would otherwise
    // be missing from the counts.
    CountAnnounced();
    if (_tube != nullptr) {
        _tube->RemoveListeners(*this);
    }
    TrackObstacle::onTrackObstacleCreated.Unsubscribe<&RunTally::OnObstacleCreated>(this);
    TrackHealthPickup::onCollected.Unsubscribe<&RunTally::OnPickupCollected>(this);
}

void RunTally::AfterUpdate() {
    CountAnnounced();
}

void RunTally::OnDamage(const Engine::Vector3&, const Engine::Vector3&, float, float) {
    ++_holesTaken;
}

void RunTally::OnPickupCollected(TrackHealthPickup*) {
    ++_pickupsCollected;
}

void RunTally::OnObstacleCreated(TrackObstacle* obstacle) {
    if (_announcedCount == announcedCapacity) {
        // Each obstacle is placed before the next is announced: those held so far can be read.
        CountAnnounced();
    }
    _announced[static_cast<std::size_t>(_announcedCount++)] = obstacle;
}

void RunTally::CountAnnounced() {
    for (int i = 0; i < _announcedCount; ++i) {
        const float distance = _announced[static_cast<std::size_t>(i)]->gameDistance;
        // 250 m gives floor(2.5), band 2; 25000 m gives 250, held to the last band, 199; a
        // negative distance goes to band 0.
        const int band = std::clamp(static_cast<int>(std::floor(std::max(distance, 0.0f) / bandLength)), 0, bandCount - 1);
        ++_obstaclesPerBand[static_cast<std::size_t>(band)];
        ++_obstaclesLaid;
    }
    _announcedCount = 0;
}

} // namespace Game
