/*
 * Builds the piece list of one section in the caller's queue: a start piece, runs of fill from
 * collections picked at random, joining pieces between them and an end piece. The fill distance is
 * spent share by share, and what a fill leaves over goes back into the remainder before the next
 * share is worked out. With no collection to open with, the queue stays as it was.
 */
#include "game/generation/TrackGenerationSettings.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/math/Scalar.h"
#include "engine/math/Quaternion.h"
#include "game/track/TrackSegmentCollection.h"

#include <algorithm>

ENGINE_REGISTER_ASSET(Game::TrackGenerationSettings, "TrackGenerationSettings");

namespace Game {

void TrackGenerationSettings::Fields(Engine::FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("_collections", _collections);
    visitor("_maxCollectionDistance", _maxCollectionDistance);
}

void TrackGenerationSettings::AddTrackChainToQueue(TrackTemplateQueue& trackTemplates, float distance) const {
    if (_collections.empty()) {
        return;
    }
    const TrackSegmentCollection* current = _collections[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(_collections.size())))];
    if (current == nullptr) {
        return;
    }
    // How many collections' shares the rest of the chain holds. Without a positive share length
    // the whole chain is one collection's.
    const auto shares = [this](float left) {
        return _maxCollectionDistance > 0.0f ? Engine::Scalar::Round(left / _maxCollectionDistance) : 0.0f;
    };

    // A length of 280 with a share length of 100 gives round(2.8) = 3 shares of about 93.3. The
    // lower bound of 1 keeps a length under half a share from dividing by zero.
    const float count = std::max(shares(distance), 1.0f);
    current->AddStartTrack(trackTemplates);
    float share = distance / count;
    distance -= share;
    int fillsWithoutPieces = 0;
    for (;;) {
        const float left = current->AddFillTracks(trackTemplates, Engine::Quat::Identity(), share);
        distance += left;
        // A fill that hands back exactly its share has laid nothing. Counting these in a row ends
        // a loop in which `distance` might never shrink.
        fillsWithoutPieces = left == share ? fillsWithoutPieces + 1 : 0;
        const float next = shares(distance);
        if (!(next > 0.0f) || fillsWithoutPieces >= maxFillsWithoutPieces) {
            break;
        }
        share = distance / std::max(next, 1.0f);
        // A collection with no way out goes on with its own fill.
        if (const TrackSegmentCollection* following = current->GetRandomConnectedCollection()) {
            current->AddTransition(trackTemplates, following);
            current = following;
        }
        distance -= share;
    }
    current->AddEndTrack(trackTemplates);
}

} // namespace Game
