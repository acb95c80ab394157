/*
 * Checks the statistics gathered over many runs, first on made-up runs whose figures can be worked
 * out by hand, then on real runs of the game scene. The made-up runs pin down exact medians,
 * quartiles and obstacle densities. The real ones are held only to bounds, since their figures
 * depend on the game's tuning, but repeating an invocation must print the same text. The simulated
 * runs need the content root and scene loader set up first.
 */
#include "app/chute/ChuteOptions.h"
#include "app/chute/ChuteRun.h"
#include "app/chute/PlayStats.h"
#include "app/chute/PlayStatsSummary.h"

#include "engine/content/Resources.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Chute::PlayedRun;
using Game::DeathCause;

// Builds a run with the same obstacle count in each of 200 stretches of 100 m. That covers 20 km,
// well past the longest distance used here, so the density depends only on which runs are counted.
PlayedRun Played(float distance, float time, int checkpoints, DeathCause end, int obstaclesEveryHundredMetres) {
    PlayedRun run;
    run.distance = distance;
    run.time = time;
    run.checkpoints = checkpoints;
    run.end = end;
    run.obstaclesPerHundredMetres.assign(200, obstaclesEveryHundredMetres);
    return run;
}

TEST(PlayStatsSummary, MedianQuartilesRangeEndsAndDensityOfATable) {
    const std::vector<PlayedRun> runs = {
        Played(1200.0f, 80.0f, 2, DeathCause::Pressure, 2),
        Played(300.0f, 20.0f, 0, DeathCause::OpenSide, 4),
        Played(2000.0f, 150.0f, 5, DeathCause::Pressure, 6),
        Played(700.0f, 50.0f, 1, DeathCause::None, 8),
    };
    // Quartiles are interpolated between sorted values. The distances sort to 300, 700, 1200 and
    // 2000; the lower quartile sits at position 0.25 * 3 = 0.75, giving 300 + 0.75 * 400 = 600,
    // and the upper at 2.25, giving 1200 + 0.25 * 800 = 1400.
    const Chute::PlayStatsSummary summary = Chute::Summarise(runs);
    EXPECT_EQ(summary.runs, 4);
    // An even count: the median lies halfway between the middle two.
    EXPECT_FLOAT_EQ(summary.distance.median, 950.0f);
    EXPECT_FLOAT_EQ(summary.distance.lowerQuartile, 600.0f);
    EXPECT_FLOAT_EQ(summary.distance.upperQuartile, 1400.0f);
    EXPECT_FLOAT_EQ(summary.distance.min, 300.0f);
    EXPECT_FLOAT_EQ(summary.distance.max, 2000.0f);
    EXPECT_FLOAT_EQ(summary.time.median, 65.0f);
    EXPECT_FLOAT_EQ(summary.checkpoints.median, 1.5f);
    EXPECT_EQ(summary.ends[static_cast<int>(DeathCause::Pressure)], 2);
    EXPECT_EQ(summary.ends[static_cast<int>(DeathCause::OpenSide)], 1);
    EXPECT_EQ(summary.ends[static_cast<int>(DeathCause::Fall)], 0);
    EXPECT_EQ(summary.ends[static_cast<int>(DeathCause::None)], 1);

    // A band counts only the runs that rode all of it: 0-500 all but the 300 m run, 500-1000 the
    // two that went past 1000 m, 1000-1500 and 1500-2000 the 2000 m run alone.
    ASSERT_EQ(summary.density.size(), 4u);
    // In the first band the 1200, 2000 and 700 m runs count with 2, 6 and 8 obstacles, a mean of
    // 16 / 3. In the second the 700 m run drops out, leaving (2 + 6) / 2 = 4. The 1200 m run does
    // not count from 1000 m on, because it ended inside that band.
    const struct {
        float from;
        float perHundredMetres;
        int runs;
    } bands[] = {{0.0f, 16.0f / 3.0f, 3}, {500.0f, 4.0f, 2}, {1000.0f, 6.0f, 1}, {1500.0f, 6.0f, 1}};
    for (std::size_t i = 0; i < std::size(bands); ++i) {
        EXPECT_FLOAT_EQ(summary.density[i].from, bands[i].from) << i;
        EXPECT_FLOAT_EQ(summary.density[i].to, bands[i].from + 500.0f) << i;
        EXPECT_FLOAT_EQ(summary.density[i].obstaclesPerHundredMetres, bands[i].perHundredMetres) << i;
        EXPECT_EQ(summary.density[i].runs, bands[i].runs) << i;
    }

    // A single value is its own median, quartile and maximum, and no values at all give 0 rather
    // than a failure.
    const float one[] = {7.0f};
    const Chute::Spread single = Chute::SpreadOf(one);
    EXPECT_FLOAT_EQ(single.median, 7.0f);
    EXPECT_FLOAT_EQ(single.lowerQuartile, 7.0f);
    EXPECT_FLOAT_EQ(single.max, 7.0f);
    EXPECT_FLOAT_EQ(Chute::SpreadOf({}).median, 0.0f);
    EXPECT_TRUE(Chute::Summarise({}).density.empty());
}

// Short runs of the game scene: every line holds what a run can be, and the same invocation
// prints the same figures again.
TEST(PlayStats, ShortRunsAreSaneAndRepeatExactly) {
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    Engine::Resources::InstallSceneLoader();
    // 2400 frames, which is 40 seconds at 60 frames a second.
    constexpr int frameCap = 60 * 40;
    for (const bool autopilot : {true, false}) {
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            std::string error;
            const std::optional<PlayedRun> run = Chute::PlayRun("Game", seed, autopilot, frameCap, error);
            ASSERT_TRUE(run.has_value()) << error;
            SCOPED_TRACE(testing::Message() << (autopilot ? "autopilot" : "doing nothing") << ", seed " << seed);
            EXPECT_EQ(run->seed, seed);
            EXPECT_GT(run->distance, 50.0f);
            EXPECT_GT(run->time, 5.0f);
            EXPECT_LE(run->time, frameCap / 60.0f);
            EXPECT_GE(run->checkpoints, 0);
            EXPECT_GE(run->pickups, 0);
            // A run still riding rode until the cap, less the moments before the first press.
            if (run->end == DeathCause::None) {
                EXPECT_GT(run->time, frameCap / 60.0f - 3.0f);
            }
            int laid = 0;
            // Counts each 100 m stretch the run entered, the last one perhaps only in part: a run
            // of 250 m sums entries 0, 1 and 2.
            for (std::size_t band = 0; band * 100.0f < run->distance; ++band) {
                laid += run->obstaclesPerHundredMetres[band];
            }
            EXPECT_GT(laid, 0);
            if (!autopilot) {
                // Riding straight down the middle meets the obstacles laid there.
                EXPECT_GT(run->holes, 0);
            }
        }
    }

    // Each seed is played both with the autopilot and doing nothing, for at most 1200 frames or 20
    // seconds. The whole printed text is compared, so any state carried over from the first
    // invocation that changed a figure would show up.
    Chute::ChuteOptions options;
    options.stats = 2;
    options.frames = 60 * 20;
    std::string printed[2];
    for (std::string& text : printed) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(Chute::Run(options, out, err), 0) << err.str();
        text = out.str();
    }
    EXPECT_EQ(printed[0], printed[1]);
    EXPECT_NE(printed[0].find("Autopilot: 2 runs, seeds 1-2"), std::string::npos) << printed[0];
    EXPECT_NE(printed[0].find("Doing nothing: 2 runs, seeds 1-2"), std::string::npos) << printed[0];
}

} // namespace
