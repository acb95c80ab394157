/*
 * Measures UpcomingObstacles::UpdateMarkers with a fixed set of obstacles ahead. Templates for the
 * obstacle and the marker are built in a separate templates scene, the markers component is wired
 * to them while inactive, and the obstacles are then activated from their template and spawned.
 * One untimed update comes before the loop, and its marker count decides whether the benchmark
 * runs at all.
 */
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/items/TrackObstacle.h"
#include "game/items/UpcomingObstacleMarker.h"
#include "game/items/UpcomingObstacleMarkerMesh.h"
#include "game/items/UpcomingObstacles.h"
#include "support/SetField.h"

#include <benchmark/benchmark.h>

namespace {

// One marker step with twenty obstacles in view, the last few of them in the fade: every
// marker is placed and tinted through its property block.
void BM_UpcomingObstaclesTwentyInView(benchmark::State& state) {
    // Declared first so that it is destroyed last, after the templates scene.
    Engine::Application app;
    Engine::Scene templates{"Templates", Engine::Scene::Kind::Templates};
    Engine::SceneObject* tubeObject = Engine::SceneObject::Create("Tube");
    tubeObject->SetActive(false);
    auto* tube = tubeObject->AddComponent<Game::PlayerCharacterTube>();
    Game::TrackItem* obstacleTemplate = templates.CreateSceneObject("Buoy")->AddComponent<Game::TrackObstacle>();
    Engine::SceneObject* markerObject = templates.CreateSceneObject("Marker");
    markerObject->AddComponent<Engine::MeshFilter>();
    markerObject->AddComponent<Engine::MeshRenderer>();
    markerObject->AddComponent<Game::UpcomingObstacleMarkerMesh>();
    auto* markerTemplate = markerObject->AddComponent<Game::UpcomingObstacleMarker>();

    Engine::SceneObject* object = Engine::SceneObject::Create("Markers");
    object->SetActive(false);
    auto* markers = object->AddComponent<Game::UpcomingObstacles>();
    Testing::Tuning set(*markers);
    // The fields go in before SetActive(true), so the component is first activated with its tube,
    // template and range in place.
    if (!set.Set("_tube", tube) || !set.Set("_markerTemplate", markerTemplate) ||
        !set.Set("_maxVisibleDistance", 110.0f)) {
        state.SkipWithError("the markers' fields could not be set");
        return;
    }
    object->SetActive(true);
    for (int i = 0; i < 20; ++i) {
        // The cast is unchecked and relies on obstacleTemplate being a TrackObstacle.
        auto* obstacle = static_cast<Game::TrackObstacle*>(Game::TrackItem::Activate(obstacleTemplate));
        Game::TrackInfo info;
        // Runs from 10 for the first obstacle to 10 + 5 * 19 = 105 for the last, inside the
        // visible distance of 110.
        const float ahead = 10.0f + 5.0f * static_cast<float>(i);
        info.position = Engine::Vector3(0.0f, 0.0f, ahead);
        obstacle->Spawn(info, ahead);
    }
    // The first update meets all twenty obstacles as new, so it is kept out of the timing.
    markers->UpdateMarkers();
    if (markers->markerCount() != 20) {
        state.SkipWithError("not every obstacle is marked");
        return;
    }
    for (auto _ : state) {
        markers->UpdateMarkers();
        benchmark::DoNotOptimize(markers->markerCount());
    }
}
BENCHMARK(BM_UpcomingObstaclesTwentyInView);

} // namespace
