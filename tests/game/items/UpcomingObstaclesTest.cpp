#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/items/TrackObstacle.h"
#include "game/items/UpcomingObstacleMarker.h"
#include "game/items/UpcomingObstacleMarkerMesh.h"
#include "game/items/UpcomingObstacles.h"
#include "support/AllocationCounter.h"
#include "support/SetField.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Vector3;

// A bare scene: a tube whose travelled distance the test sets (its object stays inactive, so it
// never moves by itself), obstacles cloned from a template and placed by hand, and the markers.
class UpcomingObstaclesTest : public ::testing::Test {
protected:
    static constexpr float visible = 50.0f;
    static constexpr Engine::Color tint{1.0f, 0.5f, 0.25f, 0.8f};

    void SetUp() override {
        Engine::SceneObject* tubeObject = Engine::SceneObject::Create("Tube");
        tubeObject->SetActive(false);
        tube = tubeObject->AddComponent<Game::PlayerCharacterTube>();

        obstacleTemplate = templates.CreateSceneObject("Buoy")->AddComponent<Game::TrackObstacle>();
        Engine::SceneObject* markerObject = templates.CreateSceneObject("Marker");
        markerObject->AddComponent<Engine::MeshFilter>();
        markerObject->AddComponent<Engine::MeshRenderer>();
        markerObject->AddComponent<Game::UpcomingObstacleMarkerMesh>();
        markerTemplate = markerObject->AddComponent<Game::UpcomingObstacleMarker>();

        Engine::SceneObject* object = Engine::SceneObject::Create("Markers");
        object->SetActive(false);
        markers = object->AddComponent<Game::UpcomingObstacles>();
        Testing::Tuning set(*markers);
        EXPECT_TRUE(set.Set("_tube", tube));
        EXPECT_TRUE(set.Set("_markerTemplate", markerTemplate));
        EXPECT_TRUE(set.Set("_markerColor", tint));
        EXPECT_TRUE(set.Set("_maxVisibleDistance", visible));
        object->SetActive(true);
    }

    // An obstacle placed `ahead` of the tube's current distance, a little to the side.
    Game::TrackObstacle* Place(float ahead) {
        auto* obstacle = static_cast<Game::TrackObstacle*>(Game::TrackItem::Activate(obstacleTemplate));
        Game::TrackInfo info;
        info.position = Vector3(0.5f, 0.0f, ahead);
        obstacle->Spawn(info, tube->totalDistanceTraveled() + ahead);
        return obstacle;
    }
    std::vector<Game::UpcomingObstacleMarker*> Live() const {
        std::vector<Game::UpcomingObstacleMarker*> found;
        Engine::FindAllInScene(found);
        std::erase_if(found, [](auto* marker) { return !marker->sceneObject()->activeSelf(); });
        return found;
    }
    void Advance(float distance) { tube->SetTotalDistanceTraveled(tube->totalDistanceTraveled() + distance); }

    Engine::Application app;
    Engine::Scene templates{"Templates", Engine::Scene::Kind::Templates};
    Game::PlayerCharacterTube* tube = nullptr;
    Game::TrackItem* obstacleTemplate = nullptr;
    Game::UpcomingObstacleMarker* markerTemplate = nullptr;
    Game::UpcomingObstacles* markers = nullptr;
};

TEST_F(UpcomingObstaclesTest, AlphaFadesOverTheLastFiveUnitsBeforeTheVisibleLimit) {
    struct Case {
        float ahead;
        float alpha;
    };
    // Full alpha up to the limit less five, none at the limit, linear between.
    const Case cases[] = {{10.0f, 0.8f}, {45.0f, 0.8f}, {46.0f, 0.64f}, {47.5f, 0.4f}, {49.0f, 0.16f}, {50.0f, 0.0f}};
    for (const Case& c : cases) {
        Place(c.ahead);
    }
    app.Step();
    ASSERT_EQ(markers->markerCount(), 6);
    for (int j = 0; j < 6; ++j) {
        const Engine::Color color = markers->marker(j)->color();
        EXPECT_NEAR(color.a, cases[j].alpha, 1e-5f) << cases[j].ahead << " ahead";
        EXPECT_FLOAT_EQ(color.r, tint.r);
        EXPECT_FLOAT_EQ(color.g, tint.g);
        EXPECT_FLOAT_EQ(color.b, tint.b);
    }
    // The tint goes to the second material only.
    EXPECT_EQ(markers->marker(0)->renderer()->materialPropertyBlock(0), nullptr);
}

TEST_F(UpcomingObstaclesTest, MarkersSitOnTheirObstaclesAndFollowThem) {
    Game::TrackObstacle* first = Place(20.0f);
    Game::TrackObstacle* second = Place(30.0f);
    app.Step();
    ASSERT_EQ(markers->markerCount(), 2);
    first->transform()->SetPositionAndRotation(Vector3(2.0f, 0.3f, 21.0f), Engine::Quat::Euler(0.0f, 30.0f, 0.0f));
    app.Step();
    const Engine::Transform* marker = markers->marker(0)->transform();
    EXPECT_NEAR(Engine::Vec::Distance(marker->position(), first->transform()->position()), 0.0f, 1e-5f);
    EXPECT_NEAR(Engine::Quat::Angle(marker->rotation(), first->transform()->rotation()), 0.0f, 1e-2f);
    EXPECT_NEAR(Engine::Vec::Distance(markers->marker(1)->transform()->position(), second->transform()->position()),
                0.0f, 1e-5f);
}

TEST_F(UpcomingObstaclesTest, MarkersComeForObstaclesInViewAndGoOnceTheTubeReachesThem) {
    Game::TrackObstacle* near = Place(10.0f);
    Place(60.0f); // beyond the limit: not yet marked
    app.Step();
    EXPECT_EQ(markers->markerCount(), 1);
    EXPECT_EQ(Live().size(), 1u);

    Advance(15.0f); // the second is now 45 ahead, the first 5 behind
    app.Step();
    EXPECT_EQ(markers->obstacleList().count, 1);
    ASSERT_EQ(markers->markerCount(), 1);
    EXPECT_NE(markers->obstacleList()[0], near);
    EXPECT_NEAR(markers->marker(0)->color().a, tint.a, 1e-5f);

    // Exactly at the tube's distance counts as passed; a punctured (hidden) obstacle keeps its
    // marker until then.
    markers->obstacleList()[0]->sceneObject()->SetActive(false);
    Advance(44.9f);
    app.Step();
    EXPECT_EQ(markers->markerCount(), 1);
    Advance(0.1f);
    app.Step();
    EXPECT_EQ(markers->markerCount(), 0);
    EXPECT_TRUE(Live().empty());
}

TEST_F(UpcomingObstaclesTest, CountingStopsAtTheFirstObstacleBeyondTheLimit) {
    Place(30.0f);
    Place(80.0f);
    Place(40.0f);
    app.Step();
    EXPECT_EQ(markers->markerCount(), 1);
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(UpcomingObstaclesTest, SurplusMarkersGoBackToThePoolAndAreReused) {
    Place(5.0f);
    Place(10.0f);
    Place(15.0f);
    Place(20.0f);
    app.Step();
    ASSERT_EQ(markers->markerCount(), 4);
    Game::UpcomingObstacleMarker* kept = markers->marker(1);

    Advance(12.0f); // the first two are passed: four marked drop to two
    app.Step();
    ASSERT_EQ(markers->markerCount(), 2);
    EXPECT_EQ(Live().size(), 2u);
    // Markers in use stay in place; the last ones go back.
    EXPECT_EQ(markers->marker(1), kept);

    // New obstacles reuse the pooled markers: never more made than were needed at once.
    Place(10.0f);
    Place(20.0f);
    app.Step();
    EXPECT_EQ(markers->markerCount(), 4);
    std::vector<Game::UpcomingObstacleMarker*> all;
    Engine::FindAllInScene(all, true);
    EXPECT_EQ(all.size(), 4u);
}

TEST_F(UpcomingObstaclesTest, ASteadyRideAllocatesNothing) {
    // Twenty obstacles in view, passed one by one while new ones come, and given back to their
    // pool a little behind the tube, as their sections do on a run.
    std::vector<Game::TrackObstacle*> placed;
    placed.reserve(64);
    for (int i = 0; i < 20; ++i) {
        placed.push_back(Place(2.5f * static_cast<float>(i + 1)));
    }
    app.Step();
    auto ride = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Advance(0.25f);
            if (frame % 10 == 9) {
                if (placed.front()->gameDistance < tube->totalDistanceTraveled() - 5.0f) {
                    Game::TrackItem::Deactivate(placed.front());
                    placed.erase(placed.begin());
                }
                placed.push_back(Place(50.0f));
            }
            app.Step();
        }
    };
    ride(200); // warm: the pools hold what the ride needs, every block has held its colour
    Testing::AllocationCounter allocations;
    ride(300);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_GE(markers->markerCount(), 19);
    EXPECT_LE(markers->markerCount(), 21);
}

TEST(UpcomingObstacleMarkerMesh, BuildsTheRimAndTheTintedPartAsTwoSubMeshes) {
    Engine::Application app;
    Engine::SceneObject* object = Engine::SceneObject::Create("Marker");
    object->SetActive(false);
    auto* filter = object->AddComponent<Engine::MeshFilter>();
    auto* shape = object->AddComponent<Game::UpcomingObstacleMarkerMesh>();
    object->SetActive(true);
    ASSERT_EQ(filter->sharedMesh(), &shape->mesh());
    const Engine::Mesh& mesh = shape->mesh();
    ASSERT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.normals().size(), mesh.vertices().size());
    for (int subMesh = 0; subMesh < 2; ++subMesh) {
        const auto triangles = mesh.GetTriangles(subMesh);
        EXPECT_GT(triangles.size(), 0u);
        EXPECT_EQ(triangles.size() % 3, 0u);
        for (int index : triangles) {
            ASSERT_GE(index, 0);
            ASSERT_LT(index, mesh.vertexCount());
        }
    }
    // The beacon floats well above the obstacle.
    EXPECT_GT(mesh.bounds().max().y, 2.5f);
}

} // namespace
