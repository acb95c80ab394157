#pragma once

#include "engine/core/Script.h"
#include "game/items/ItemPatternDistanceCalculator.h"
#include "game/generation/TrackGeneratorSection.h"
#include "game/items/TrackItemPatternCollection.h"
#include "game/items/TrackItemSpawnDataCollection.h"
#include "utilities/FloatRange.h"

#include <memory>
#include <vector>

namespace Game {

class PlayerCharacterTube;
class TrackGenerationSettings;

// Streams the endless chute. The track is a succession of sections, each one chain of pieces
// followed by a gap the tube flies across; the generator lays a section's pieces and item
// patterns as the tube comes near, removes what the tube has left behind (from the oldest
// section only), and opens the next section, beyond a gap sized by the launch at the end of the
// newest one, as soon as that one has laid its last piece. Sections grow longer with the game
// distance at which they start.
//
// When it starts it opens the first section just behind the world origin, facing the world's
// forward axis, and lays as much of it as is in view. Its per-frame step runs after the tube's.
//
// A section that would start farther than `_worldShiftDistance` from the origin moves the world
// back first (Engine::WorldOrigin): the new section then starts near the origin and everything
// else keeps its place relative to it, so positions keep their precision however long the run.
// The shift comes out of the same sections at the same moments, so a replay shifts where its
// recording did.
class TrackGenerator : public Engine::Script {
public:
    const std::vector<TrackGeneratorSection*>& activeSections() const { return _activeSections; }
    const TrackItemPatternCollection& patternCollection() const { return _patternCollection; }
    const TrackGeneratorSection::Recycler* sectionRecycler() const { return _trackGeneratorSectionRecycler.get(); }

    // The length (fill distance) of a section that starts at game distance `gameDistance`.
    float GetGenerationDistance(float gameDistance) const;

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OpenNextSection(const PlayerCharacterMovementStats& movementStats);
    void FollowWorldShift(const Engine::Vector3& shift);

    PlayerCharacterTube* _playerCharacter = nullptr;
    TrackGenerationSettings* _settings = nullptr;
    Utilities::FloatRange _generationGameDistanceRange;
    Utilities::FloatRange _generationDistanceRange;
    ItemPatternDistanceCalculator _itemDistanceCalculator;
    float _trackVisibilityDistance = 0.0f;
    float _itemVisibilityDistance = 0.0f;
    float _itemSpawnDistance = 0.0f;
    Utilities::FloatRange _flightTimeOffset;
    // A section starting farther than this from the origin shifts the world back; 0 never does.
    float _worldShiftDistance = 5000.0f;

    std::unique_ptr<TrackGeneratorSection::Recycler> _trackGeneratorSectionRecycler;
    std::vector<TrackGeneratorSection*> _activeSections;
    std::unique_ptr<TrackItemSpawnDataCollection> _spawnDataCollection;
    TrackItemPatternCollection _patternCollection;
};

} // namespace Game
