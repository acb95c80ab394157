/*
 * Loads the difficulty groups and the patterns in their folders, and gathers both into one
 * collection.
 */
#include "game/items/TrackItemPatternDifficultyGroup.h"

#include "engine/content/FieldVisitor.h"
#include "engine/content/Resources.h"
#include "game/items/TrackItemPattern.h"
#include "game/items/TrackItemPatternCollection.h"

namespace Game {

ENGINE_REGISTER_ASSET(Game::TrackItemPatternDifficultyGroup, "TrackItemPatternDifficultyGroup");

void TrackItemPatternDifficultyGroup::Fields(Engine::FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("_distanceRange", _distanceRange);
    visitor("_path", _path);
}

std::vector<TrackItemPattern*> TrackItemPatternDifficultyGroup::GetPatterns() const {
    std::vector<TrackItemPattern*> patterns;
    // Callers see only the vector, so an empty one can mean a failed load or a folder without
    // patterns.
    Engine::Resources::LoadAll(_path, patterns);
    return patterns;
}

TrackItemPatternCollection TrackItemPatternDifficultyGroup::GetPatternCollection() {
    std::vector<TrackItemPatternDifficultyGroup*> groups;
    Engine::Resources::LoadAll(std::string_view(), groups);
    // The constructor calls GetPatterns on the groups, so their pattern folders are loaded here
    // too.
    return TrackItemPatternCollection(groups);
}

} // namespace Game
