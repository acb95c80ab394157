#pragma once

// A headless run of the endless chute on the chain-test fixtures: the fixture tube (walls on both
// sides everywhere, a tube that deflates too slowly to die of its holes within a test), the track
// generator with its sections, patterns of buoys, rocks and pickups in an easy and a hard
// difficulty group, the obstacle effects and the fixture waves. Fixed 1/60 s frames, seeded.

#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"
#include "recycling/RecycleableParticle.h"
#include "game/items/ObstacleEffects.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/generation/TrackGenerator.h"
#include "game/generation/TrackGeneratorSection.h"
#include "game/items/TrackItem.h"
#include "game/body/TubeHoleParticle.h"
#include "game/items/UpcomingObstacleMarker.h"
#include "game/track/WaterTrack.h"
#include "support/AllocationCounter.h"

#include <stdexcept>
#include <string>
#include <vector>

// Benchmarks know the source folder only.
#ifndef CHUTE_TEST_DIR
#define CHUTE_TEST_DIR CHUTE_SOURCE_DIR "/tests"
#endif

namespace Testing {

// Pieces, items and obstacle markers made so far, free or out. A pool that meets a new high of
// them out at once clones one more, which allocates (its mesh, its fields); in an endless run such
// highs keep coming now and then for a long time, so allocation checks leave those frames out.
// Markers count on their own: an obstacle laid long ago gets its marker only once it comes within
// sight, so the marker pool meets its highs in frames that lay nothing. The same holds for the
// effects of punctures: two obstacles hit within a moment need two explosions and two hole sprays.
inline std::size_t PooledTrackObjects() {
    std::vector<Game::WaterTrack*> tracks;
    std::vector<Game::TrackItem*> items;
    std::vector<Game::UpcomingObstacleMarker*> markers;
    std::vector<Recycling::RecycleableParticle*> explosions;
    std::vector<Game::TubeHoleParticle*> holeSprays;
    Engine::FindAllInScene(tracks, true);
    Engine::FindAllInScene(items, true);
    Engine::FindAllInScene(markers, true);
    Engine::FindAllInScene(explosions, true);
    Engine::FindAllInScene(holeSprays, true);
    return tracks.size() + items.size() + markers.size() + explosions.size() + holeSprays.size();
}

// Steps `frames` frames and tells how many grew a pool, and what the others allocated in all.
struct SteadyFrames {
    std::size_t steadyFrames = 0;
    std::size_t steadyAllocations = 0;
    std::size_t growthFrames = 0;
};

template <class StepOnce> SteadyFrames CountSteadyAllocations(int frames, StepOnce step) {
    SteadyFrames counted;
    std::size_t objects = PooledTrackObjects();
    Testing::AllocationCounter counter;
    for (int frame = 0; frame < frames; ++frame) {
        counter.Reset();
        step();
        const std::size_t allocations = counter.count();
        const std::size_t now = PooledTrackObjects();
        if (now != objects) {
            ++counted.growthFrames;
            objects = now;
        } else {
            ++counted.steadyFrames;
            counted.steadyAllocations += allocations;
        }
    }
    return counted;
}

inline const char* GeneratorFixtureRoot() {
    return CHUTE_TEST_DIR "/game/fixtures";
}

class GeneratorScene {
public:
    explicit GeneratorScene(std::uint32_t seed = 7) : app({.frameTime = 1.0 / 60.0, .seed = seed}) {
        Engine::Resources::SetContentRoot(GeneratorFixtureRoot());
        if (!app.Start("Generator")) {
            throw std::logic_error("the generator scene did not load");
        }
        tube = Engine::FindInScene<Game::PlayerCharacterTube>();
        generator = Engine::FindInScene<Game::TrackGenerator>();
        effects = Engine::FindInScene<Game::ObstacleEffects>();
        if (tube == nullptr || generator == nullptr || effects == nullptr) {
            throw std::logic_error("the generator scene lacks its tube, generator or effects");
        }
    }

    // Lands the tube on the first piece and starts the run.
    void StartRun() {
        for (int i = 0; i < 240 && !tube->onTrack(); ++i) {
            app.Step();
        }
        if (!tube->onTrack()) {
            throw std::logic_error("the tube never landed on the first section");
        }
        tube->startInput = true;
        app.Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app.Step();
        }
    }

    // Pieces laid across every active section.
    int LaidPieces() const {
        int count = 0;
        for (const Game::TrackGeneratorSection* section : generator->activeSections()) {
            for (Game::WaterTrack* piece = section->startTrack; piece != nullptr;
                 piece = piece == section->endTrack ? nullptr : piece->nextTrack()) {
                ++count;
            }
        }
        return count;
    }
    int ItemsOut() const {
        int count = 0;
        for (const Game::TrackGeneratorSection* section : generator->activeSections()) {
            count += static_cast<int>(section->spawnedObstacles().count());
        }
        return count;
    }

    Engine::Application app;
    Game::PlayerCharacterTube* tube = nullptr;
    Game::TrackGenerator* generator = nullptr;
    Game::ObstacleEffects* effects = nullptr;
};

} // namespace Testing
