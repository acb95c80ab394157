#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/math/Scalar.h"
#include "game/play/Autopilot.h"
#include "game/settings/GameSettings.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/items/TrackObstacle.h"
#include "game/items/UpcomingObstacleMarker.h"
#include "game/items/UpcomingObstacleMarkerMesh.h"
#include "game/items/UpcomingObstacles.h"
#include "support/AllocationCounter.h"
#include "support/SetField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <tuple>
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

    // Tipped over, as a banked track holds it: the beacon still stands up out of the obstacle
    // along the obstacle's own up.
    const Engine::Quaternion banked = Engine::Quat::Euler(0.0f, 30.0f, 0.0f) * Engine::Quat::Euler(0.0f, 0.0f, 40.0f);
    first->transform()->SetPositionAndRotation(Vector3(2.0f, 0.3f, 21.0f), banked);
    app.Step();
    const Engine::Mesh& mesh = markers->marker(0)->GetComponent<Game::UpcomingObstacleMarkerMesh>()->mesh();
    // The middle of the beacon's part well above the water, where the world sees it.
    Vector3 sum(0.0f);
    int above = 0;
    for (const Vector3& vertex : mesh.vertices()) {
        if (vertex.y > 1.0f) {
            sum += marker->TransformPoint(vertex);
            ++above;
        }
    }
    ASSERT_GT(above, 0);
    const Vector3 rise = sum / static_cast<float>(above) - first->transform()->position();
    EXPECT_GT(Engine::Vec::Dot(rise, banked * Engine::Vectors::up), 1.5f);
    EXPECT_NEAR(Engine::Vec::Magnitude(Engine::Vec::Cross(rise, banked * Engine::Vectors::up)), 0.0f, 1e-3f);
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
    // The beacon stands well above the obstacle.
    EXPECT_GT(mesh.bounds().max().y, 2.5f);
}

// Whatever its shape, a marker is drawn from closed surfaces wound the way the renderer's front
// faces are, with the normals on their outer side; its rim lies flat on the water round the
// obstacle, and the tinted part's piece on the water lies inside the rim.
TEST(UpcomingObstacleMarkerMesh, ItsPartsAreClosedAndFaceOutwardsWithTheRimRoundTheTintedRing) {
    Engine::Application app;
    Engine::SceneObject* object = Engine::SceneObject::Create("Marker");
    object->SetActive(false);
    object->AddComponent<Engine::MeshFilter>();
    auto* shape = object->AddComponent<Game::UpcomingObstacleMarkerMesh>();
    object->SetActive(true);
    const Engine::Mesh& mesh = shape->mesh();
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    ASSERT_EQ(normals.size(), vertices.size());

    // Vertices in one place are one point of the surface (seams repeat them).
    std::map<std::tuple<long, long, long>, int> places;
    std::vector<int> point(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto key = std::make_tuple(std::lround(vertices[i].x * 1e4f), std::lround(vertices[i].y * 1e4f),
                                         std::lround(vertices[i].z * 1e4f));
        point[i] = places.emplace(key, static_cast<int>(places.size())).first->second;
    }
    for (int subMesh = 0; subMesh < 2; ++subMesh) {
        const auto triangles = mesh.GetTriangles(subMesh);
        // Closed and consistently wound: each edge is run once each way.
        std::map<std::pair<int, int>, int> edges;
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
            const int corners[3] = {point[static_cast<std::size_t>(a)], point[static_cast<std::size_t>(b)],
                                    point[static_cast<std::size_t>(c)]};
            if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0]) {
                continue; // collapsed at a pole: no surface
            }
            for (int k = 0; k < 3; ++k) {
                ++edges[{corners[k], corners[(k + 1) % 3]}];
            }
            // Wound as the renderer's front faces: the cross product of the edges points the way
            // the normals do.
            const Vector3 pa = vertices[static_cast<std::size_t>(a)];
            const Vector3 face = Engine::Vec::Cross(vertices[static_cast<std::size_t>(b)] - pa,
                                                    vertices[static_cast<std::size_t>(c)] - pa);
            const Vector3 outward = normals[static_cast<std::size_t>(a)] + normals[static_cast<std::size_t>(b)] +
                                    normals[static_cast<std::size_t>(c)];
            ASSERT_GT(Engine::Vec::Dot(face, outward), 0.0f) << "sub-mesh " << subMesh << " triangle " << t / 3;
        }
        for (const auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1) << "sub-mesh " << subMesh << ": an edge run twice the same way";
            const auto back = edges.find({edge.second, edge.first});
            ASSERT_TRUE(back != edges.end()) << "sub-mesh " << subMesh << ": an open edge";
        }
    }

    // Distance from the obstacle's vertical axis and height of the vertices each sub-mesh uses.
    const auto spread = [&](int subMesh, float belowHeight) {
        float nearest = std::numeric_limits<float>::max(), farthest = 0.0f, highest = 0.0f;
        for (int index : mesh.GetTriangles(subMesh)) {
            const Vector3& v = vertices[static_cast<std::size_t>(index)];
            if (std::abs(v.y) > belowHeight) {
                continue;
            }
            const float across = std::hypot(v.x, v.z);
            nearest = std::min(nearest, across);
            farthest = std::max(farthest, across);
            highest = std::max(highest, std::abs(v.y));
        }
        return std::make_tuple(nearest, farthest, highest);
    };
    const auto [rimNearest, rimFarthest, rimHeight] = spread(0, std::numeric_limits<float>::max());
    EXPECT_LT(rimHeight, 0.25f) << "the rim lies on the water";
    EXPECT_GT(rimNearest, 0.5f) << "the rim goes round the obstacle";
    const auto [ringNearest, ringFarthest, ringHeight] = spread(1, 0.5f);
    EXPECT_LT(ringFarthest, rimNearest + 1e-4f) << "the tinted ring lies inside the rim";
    EXPECT_GT(ringFarthest, 0.5f);
}

// The game's own scene and marker template over a piloted ride: every marker stands on its
// obstacle, its beacon rising along the track's up there (the obstacle bobs and tips a little on
// the waves), and fades over the last five units before the visible limit.
TEST(UpcomingObstaclesInTheGame, MarkersStandOnTheirObstaclesAlongTheTrackUpAndFadeAtTheLimit) {
    Engine::Application app({.frameTime = 1.0 / 60.0, .seed = 2});
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    Engine::Resources::InstallSceneLoader();
    ASSERT_TRUE(app.Start("Game"));
    auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
    auto* markers = Engine::FindInScene<Game::UpcomingObstacles>();
    auto* pilot = Engine::FindInScene<Game::Autopilot>(true);
    ASSERT_TRUE(tube != nullptr && markers != nullptr && pilot != nullptr);
    pilot->SetEnabled(true);
    const Engine::Color tint =
        Game::GameSettings::highContrastPalette() ? markers->highContrastMarkerColor() : markers->markerColor();

    int checked = 0, fading = 0;
    for (int frame = 0; frame < 60 * 40 && !tube->dead(); ++frame) {
        app.Step();
        const float far = tube->totalDistanceTraveled() + markers->maxVisibleDistance();
        for (int j = 0; j < markers->markerCount(); ++j) {
            const Game::TrackObstacle* obstacle = markers->obstacleList()[j];
            const Engine::Transform* marker = markers->marker(j)->transform();
            ASSERT_LT(Engine::Vec::Distance(marker->position(), obstacle->transform()->position()), 1e-4f)
                << "frame " << frame << " marker " << j;
            const Vector3 trackUp = obstacle->trackInfo.rotation * Engine::Vectors::up;
            ASSERT_GT(Engine::Vec::Dot(marker->up(), trackUp), std::cos(0.35f)) << "frame " << frame << " marker " << j;
            const float expected =
                tint.a * (1.0f - Engine::Scalar::InverseLerp(far - Game::UpcomingObstacles::fadeDistance, far,
                                                             obstacle->gameDistance));
            const float alpha = markers->marker(j)->color().a;
            ASSERT_NEAR(alpha, expected, 1e-4f) << "frame " << frame << " marker " << j;
            fading += alpha > 0.0f && alpha < tint.a ? 1 : 0;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(fading, 10);
    Engine::SceneManager::Shutdown();
}

} // namespace
