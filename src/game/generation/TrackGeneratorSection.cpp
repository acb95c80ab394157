/*
 * Lays and clears one chain of pieces and the items along it, according to their distance from the
 * player. Initialize queues the templates, lays the first piece and sets the first spawn point.
 * After that, UpdateWaterTracks grows the chain at endTrack and trims it at startTrack, while
 * UpdateItems moves the spawn point along the laid pieces. The two share
 * _lastSpawnedObstacleResult and _lastValidTrack, so trimming moves both off a piece before that
 * piece is given back.
 */
#include "game/generation/TrackGeneratorSection.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/items/ItemPatternDistanceCalculator.h"
#include "game/generation/TrackGenerationSettings.h"
#include "game/track/TrackInfo.h"
#include "game/items/TrackItem.h"
#include "game/items/TrackItemPattern.h"
#include "game/items/TrackItemPatternCollection.h"
#include "game/track/WaterTrack.h"

namespace Game {

namespace {

float SqrDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    return Engine::Vec::SqrMagnitude(a - b);
}

WaterTrack* LayPiece(WaterTrack* pieceTemplate) {
    return WaterTrack::Activate(pieceTemplate, nullptr, true);
}

} // namespace

TrackGeneratorSection::TrackGeneratorSection()
    : _trackTemplates(queueCapacity), _spawnedObstacles(queueCapacity) {}

void TrackGeneratorSection::Initialize(TrackItemSpawnDataCollection& collection,
                                       const TrackGenerationSettings& settings, const Engine::Vector3& startPosition,
                                       float generationDistance, float itemSpawnDistance, float totalGameDistance) {
    _spawnDataCollection = &collection;
    settings.AddTrackChainToQueue(_trackTemplates, generationDistance);

    WaterTrack* first = LayPiece(_trackTemplates.Dequeue());
    startTrack = endTrack = first;
    _lastValidTrack = first;
    _lastSpawnedObstacleResult = TrackItemPatternResult::none;
    if (first == nullptr) {
        return;
    }
    first->PositionAsFirstTrack(startPosition, Engine::Quat::Identity(), totalGameDistance);
    TrackInfo info;
    WaterTrack* found = first->GetTrackInfo({0.0f, itemSpawnDistance}, 0.0f, info, false, Engine::Space::World).track;
    // `found` may be null here without harm: UpdateItems then takes up spawning from the piece
    // after _lastValidTrack.
    _lastSpawnedObstacleResult = {found, itemSpawnDistance, info.position};
}

void TrackGeneratorSection::UpdateWaterTracks(const Engine::Vector3& playerPosition, float sqrVisibilityDistance,
                                              bool removeTracks) {
    // The test uses the position of the newest piece, so the chain grows until that piece itself
    // is out of range. A template that yields no piece is dropped and the next one is tried
    // against the same end.
    while (!_trackTemplates.empty() && endTrack != nullptr &&
           SqrDistance(endTrack->transform()->position(), playerPosition) < sqrVisibilityDistance) {
        WaterTrack* piece = LayPiece(_trackTemplates.Dequeue());
        if (piece == nullptr) {
            continue;
        }
        piece->AttachToTrack(*endTrack);
        endTrack = piece;
    }
    if (!removeTracks) {
        return;
    }
    while (startTrack != nullptr &&
           SqrDistance(startTrack->transform()->position(), playerPosition) > sqrVisibilityDistance) {
        // The link is read before the piece goes back to its pool. At endTrack it is not followed,
        // and the null ends the loop.
        WaterTrack* next = startTrack != endTrack ? startTrack->nextTrack() : nullptr;
        if (_lastValidTrack == startTrack) {
            _lastValidTrack = next;
        }
        if (_lastSpawnedObstacleResult.track == startTrack) {
            _lastSpawnedObstacleResult.track = next;
        }
        WaterTrack::Deactivate(startTrack);
        startTrack = next;
        if (next == nullptr) {
            endTrack = nullptr;
        }
    }
}

// `distance` is the new spawn distance itself, not a step: a caller at 40 passes 45. The current
// result must still hold a track, which both callers make sure of.
void TrackGeneratorSection::SkipAhead(float distance) {
    TrackInfo info;
    WaterTrack* from = _lastSpawnedObstacleResult.track;
    WaterTrack* found = from->GetTrackInfo({0.0f, distance}, 0.0f, info, false, Engine::Space::World).track;
    _lastSpawnedObstacleResult = {found, distance, info.position};
}

void TrackGeneratorSection::UpdateItems(const Engine::Vector3& playerPosition,
                                        TrackItemPatternCollection& patternCollection,
                                        const PlayerCharacterMovementStats& movementStats,
                                        const ItemPatternDistanceCalculator& distanceCalculator,
                                        float sqrVisibilityDistance, bool deactivate) {
    TrackItemPatternResult& last = _lastSpawnedObstacleResult;
    if (last.track == nullptr) {
        // Spawning resumes on the next piece once it has been laid.
        last.track = _lastValidTrack != nullptr ? _lastValidTrack->nextTrack() : nullptr;
    }
    while (last.track != nullptr && SqrDistance(last.worldPosition, playerPosition) < sqrVisibilityDistance) {
        // `last` refers to the member, so CreateItems and SkipAhead change what the loop tests.
        // `from` keeps the old distance to compare with.
        const float from = last.distance;
        const float gameDistance = last.track->GetGameDistance(from);
        const TrackItemPattern* pattern =
            patternCollection.GetPattern(distanceCalculator.GetItemPatternDistance(from, gameDistance));
        if (pattern == nullptr) {
            SkipAhead(from + stalledSpawnStep);
            continue;
        }
        const std::size_t placedBefore = _spawnedObstacles.count();
        last = pattern->CreateItems(*_spawnDataCollection, _spawnedObstacles, *last.track, movementStats, from,
                                    gameDistance);
        // A pattern that began past the laid track placed nothing: spawning waits at `from` for
        // the next piece. One that cannot move on (its data make no length) must not hold
        // spawning: it skips ahead.
        const bool metTheTrackEnd = last.track == nullptr && _spawnedObstacles.count() == placedBefore;
        // If a pattern starting at 40 returns 40 and a track, SkipAhead moves the spawn point to
        // 45. If it placed items but returns no track, there is nothing to measure along, so just
        // the distance becomes 45 and the loop ends until a next piece is found.
        if (!(last.distance > from) && !metTheTrackEnd) {
            if (last.track != nullptr) {
                SkipAhead(from + stalledSpawnStep);
            } else {
                last.distance = from + stalledSpawnStep;
            }
        }
    }
    if (last.track != nullptr) {
        // Remembered so that, once spawning has run past the laid track, a later call can go on
        // from this piece's successor.
        _lastValidTrack = last.track;
    }
    if (!deactivate) {
        return;
    }
    // Items leave from the front of the queue, and the loop stops at the first one still in range,
    // so a distant item behind it waits.
    while (!_spawnedObstacles.empty() &&
           SqrDistance(_spawnedObstacles.Peek()->transform()->position(), playerPosition) > sqrVisibilityDistance) {
        TrackItem::Deactivate(_spawnedObstacles.Dequeue());
    }
}

// The generator deactivates a section once empty() holds, so its pieces and items have already
// been given back by then.
void TrackGeneratorSection::OnDeactivate() {
    RecycleableObject::OnDeactivate();
    _trackTemplates.Clear();
    _spawnedObstacles.Clear();
    startTrack = nullptr;
    endTrack = nullptr;
    _lastSpawnedObstacleResult = TrackItemPatternResult::none;
    _lastValidTrack = nullptr;
    _spawnDataCollection = nullptr;
}

} // namespace Game
