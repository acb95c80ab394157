#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldOrigin.h"
#include "game/generation/TrackGenerator.h"
#include "game/play/Autopilot.h"
#include "game/scenery/Scenery.h"
#include "game/scenery/SceneryCell.h"
#include "game/scenery/TrackSupport.h"
#include "game/tube/PlayerCharacterTube.h"

#include "support/SetField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The game's scene from the committed content, played by its autopilot.
struct PilotedRun {
    explicit PilotedRun(std::uint32_t seed) : app({.frameTime = 1.0 / 60.0, .seed = seed}) {
        Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
        Engine::Resources::InstallSceneLoader();
        loaded = app.Start("Game");
        tube = Engine::FindInScene<Game::PlayerCharacterTube>();
        scenery = Engine::FindInScene<Game::Scenery>();
        if (auto* pilot = Engine::FindInScene<Game::Autopilot>(true)) {
            pilot->SetEnabled(true);
        }
    }
    ~PilotedRun() { Engine::SceneManager::Shutdown(); }

    template <class T> static std::size_t Made() {
        std::vector<T*> found;
        Engine::FindAllInScene(found, true);
        return found.size();
    }

    Engine::Application app;
    bool loaded = false;
    Game::PlayerCharacterTube* tube = nullptr;
    Game::Scenery* scenery = nullptr;
};

// Every tile on the grid of the frame the run started in, however the world has shifted since.
void ExpectTilesOnTheStartGrid(const Game::Scenery& scenery) {
    const Engine::WorldOffset& offset = Engine::WorldOrigin::offset();
    const double size = scenery.cellSize();
    for (const Game::SceneryCell* cell = scenery.cells()->firstActiveObject(); cell != nullptr;
         cell = cell->nextComponent()) {
        const Engine::Vector3 centre = cell->transform()->position();
        ASSERT_NEAR(centre.x + offset.x, (cell->column() + 0.5) * size, 1e-3) << cell->column();
        ASSERT_NEAR(centre.z + offset.z, (cell->row() + 0.5) * size, 1e-3) << cell->row();
    }
}

// Ten-minute runs: wherever the tube rides, land lies under it at least the clearance below,
// trestles stand under the chute, every jump flies over land that has dropped away a good deal
// further, and the tiles and trestles come and go from the pools made at the start. The second
// run shifts the world back every few hundred metres: the land follows without a seam.
TEST(Scenery, LandStaysFarBelowTheChuteDeeperUnderEveryJumpAndBoundedOverTenMinutes) {
    struct Case {
        std::uint32_t seed;
        float worldShiftDistance;
    };
    for (const Case c : {Case{2u, 5000.0f}, Case{9u, 300.0f}}) {
        const std::uint32_t seed = c.seed;
        SCOPED_TRACE(seed);
        PilotedRun run(seed);
        ASSERT_TRUE(run.loaded);
        ASSERT_NE(run.scenery, nullptr);
        ASSERT_TRUE(Testing::SetField(*Engine::FindInScene<Game::TrackGenerator>(), "_worldShiftDistance",
                                      c.worldShiftDistance));
        int shifts = 0;
        const auto shiftId = Engine::WorldOrigin::onShifted.Subscribe([&](const Engine::Vector3&) { ++shifts; });
        run.app.Step();
        const std::size_t cellsMade = PilotedRun::Made<Game::SceneryCell>();
        const std::size_t supportsMade = PilotedRun::Made<Game::TrackSupport>();
        const float clearance = run.scenery->clearance();
        const float jumpDepth = run.scenery->jumpDepth();

        int ridden = 0, landedFlights = 0, fewestSupports = 1 << 20;
        float flightMargin = 1e9f, worstFlightMargin = 1e9f, worstRideMargin = 1e9f;
        bool flying = false;
        for (int frame = 0; frame < 60 * 600 && !run.tube->dead(); ++frame) {
            run.app.Step();
            const Engine::Vector3 at = run.tube->position();
            float ground = 0.0f;
            const bool land = run.scenery->GroundLevelAt(at.x, at.z, ground);
            if (run.tube->onTrack()) {
                if (flying) {
                    ++landedFlights;
                    worstFlightMargin = std::min(worstFlightMargin, flightMargin);
                    flying = false;
                }
                if (run.tube->segmentIndex() > 0 || run.tube->totalDistanceTraveled() > 1.0f) {
                    ++ridden;
                    ASSERT_TRUE(land) << "no land under the tube at frame " << frame;
                    worstRideMargin = std::min(worstRideMargin, at.y - ground);
                    fewestSupports = std::min(fewestSupports, run.scenery->supportCount());
                }
            } else if (ridden > 0) {
                if (!flying) {
                    flying = true;
                    flightMargin = 1e9f;
                }
                ASSERT_TRUE(land) << "no land under the flight at frame " << frame;
                flightMargin = std::min(flightMargin, at.y - ground);
            }
        }
        EXPECT_GT(ridden, 60 * 120);
        EXPECT_GE(landedFlights, 5);
        EXPECT_GE(worstRideMargin, clearance);
        // A flight's lowest point is its landing; the land there belongs to the gap.
        EXPECT_GE(worstFlightMargin, clearance + jumpDepth * 0.8f);
        EXPECT_GT(fewestSupports, 3);
        EXPECT_EQ(PilotedRun::Made<Game::SceneryCell>(), cellsMade);
        EXPECT_EQ(PilotedRun::Made<Game::TrackSupport>(), supportsMade);
        ExpectTilesOnTheStartGrid(*run.scenery);
        Engine::WorldOrigin::onShifted.Unsubscribe(shiftId);
        if (c.worldShiftDistance < 1000.0f) {
            EXPECT_GE(shifts, 3);
        }
    }
}

} // namespace
