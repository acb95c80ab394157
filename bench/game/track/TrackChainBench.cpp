/*
 * Times how track templates are chosen and queued, for a whole chain and for a single collection's
 * fill. Both benchmarks load their settings through AuthoredTrack, which points the content root
 * at the test fixtures for its lifetime and puts the old root back afterwards. Each iteration
 * leaves the queue empty, so the next one starts from the same state.
 */
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "game/generation/TrackGenerationSettings.h"
#include "game/track/TrackSegmentCollection.h"
#include "game/track/TrackTemplateQueue.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The chain tests' authored data: three styles of track with straights and mirrored bends.
class AuthoredTrack {
public:
    // The old root is saved before the body replaces it. The application is a member, so it
    // already exists when the settings load and still exists when the destructor unloads them.
    AuthoredTrack() : _previousRoot(Engine::Resources::contentRoot()) {
        Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/tests/game/fixtures");
        settings = Engine::Resources::Load<Game::TrackGenerationSettings>("data/Generation");
        // A fixed seed gives each benchmark the same starting point for its random choices.
        Engine::Random::Seed(11);
    }
    ~AuthoredTrack() {
        Engine::Resources::UnloadAll();
        Engine::Resources::SetContentRoot(_previousRoot);
    }

    // Null when the load failed, so callers check it before use. It is not deleted here and must
    // not be used after UnloadAll.
    Game::TrackGenerationSettings* settings = nullptr;

private:
    Engine::Application _app;
    std::string _previousRoot;
};

// One section's chain of 1000 m (three collections), queued and taken off again.
void BM_TrackChain1000(benchmark::State& state) {
    AuthoredTrack track;
    if (track.settings == nullptr) {
        state.SkipWithError("the authored fixture did not load");
        return;
    }
    Game::TrackTemplateQueue queue(1000);
    for (auto _ : state) {
        track.settings->AddTrackChainToQueue(queue, 1000.0f);
        // Draining is part of the timed work.
        while (!queue.empty()) {
            benchmark::DoNotOptimize(queue.Dequeue());
        }
    }
}
BENCHMARK(BM_TrackChain1000);

// One collection's fill of 300 m.
void BM_TrackFill300(benchmark::State& state) {
    AuthoredTrack track;
    if (track.settings == nullptr) {
        state.SkipWithError("the authored fixture did not load");
        return;
    }
    const Game::TrackSegmentCollection* calm = track.settings->collections()[0];
    Game::TrackTemplateQueue queue(1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(calm->AddFillTracks(queue, Engine::Quat::Identity(), 300.0f));
        // Without this the fills would pile up in the queue from one iteration to the next.
        queue.Clear();
    }
}
BENCHMARK(BM_TrackFill300);

} // namespace
