#include "engine/content/ContentTestSupport.h"
#include "engine/content/Resources.h"
#include "engine/math/Vector.h"
#include "engine/water/WaveField.h"
#include "engine/water/WaveSettings.h"

#include "support/WaveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;
using Engine::Wave;
using Engine::WaveField;

TEST(WaveField, WithoutWavesTheWaterIsFlat) {
    const WaveField flat;
    // A default field and one built from an empty list must behave alike, returning x and z
    // untouched.
    for (const WaveField& field : {flat, WaveField(std::vector<Wave>{})}) {
        const auto point = field.SurfacePoint(3.0f, 70.0f);
        const auto above = field.SurfaceAbove(-2.0f, 15.0f);
        EXPECT_EQ(point.position, Vector3(3.0f, 0.0f, 70.0f));
        EXPECT_EQ(above.position, Vector3(-2.0f, 0.0f, 15.0f));
        EXPECT_EQ(point.normal, Vector3(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(above.normal, Vector3(0.0f, 1.0f, 0.0f));
    }
}

// A rounded wave is a travelling sine: amplitude, length, speed and direction each show in the
// height, far down a long run as at its start.
TEST(WaveField, ARoundedWaveIsATravellingSineAlongItsDirection) {
    struct Case {
        float direction;
        float x, z;
        double time;
    };
    // In the first case a quarter of the way to half a wave, z 1.25 of length 10, gives a phase of
    // pi/4 and a height of 0.354. In the far case 1800.5 - 2 * 3600.25 is -5400, exactly 540
    // lengths, so the height is 0. The sine is steepest there, and a slip of 0.001 along the wave
    // would already move the height by about 0.0003, more than the tolerance.
    const Case cases[] = {
        {0.0f, 0.0f, 1.25f, 0.0},    {0.0f, 5.0f, 3.0f, 0.7},       {90.0f, 2.0f, -40.0f, 1.3},
        {30.0f, -1.5f, 9.0f, 12.0},  {0.0f, 0.0f, 1800.5f, 3600.25}, {-45.0f, 3.0f, 950.0f, 611.0},
    };
    for (const Case& c : cases) {
        const Wave wave{.amplitude = 0.5f, .length = 10.0f, .speed = 2.0f, .direction = c.direction};
        WaveField field(std::vector<Wave>{wave});
        field.SetTime(c.time);
        const double radians = c.direction * 3.141592653589793 / 180.0;
        // Direction is in degrees from +z towards +x: at 0 the wave runs along z, at 90 along x,
        // so the case with z -40 depends on its x of 2 alone.
        const double along = std::sin(radians) * c.x + std::cos(radians) * c.z;
        const double k = 2.0 * 3.141592653589793 / 10.0;
        // Subtracting speed times time moves the crests towards growing `along`.
        const double expected = 0.5 * std::sin(k * (along - 2.0 * c.time));
        // Both queries are held to the same height, as this wave should not shift points sideways.
        EXPECT_NEAR(field.SurfacePoint(c.x, c.z).position.y, expected, 2e-4) << c.direction << " " << c.z;
        EXPECT_NEAR(field.SurfaceAbove(c.x, c.z).position.y, expected, 2e-4) << c.direction << " " << c.z;
    }
}

// The full set's height is the surface right above the point: where the waves carry a resting
// point to, the surface above is that point's height; and its normal is the slope of those
// heights, taken by differences.
TEST(WaveField, TheSurfaceAboveAPointHasTheHeightAndNormalOfTheCarriedSurface) {
    WaveField field = Testing::FixtureWaveField();
    field.SetTime(2.75);
    for (float x = -3.0f; x <= 3.0f; x += 1.5f) {
        for (float z = 0.0f; z <= 12.0f; z += 1.7f) {
            const auto carried = field.SurfacePoint(x, z);
            // A round trip: the second query gets just the carried x and z and must find the same
            // piece of surface again.
            const auto above = field.SurfaceAbove(carried.position.x, carried.position.z);
            EXPECT_NEAR(above.position.y, carried.position.y, 1e-5f) << x << ", " << z;
            EXPECT_LT(Engine::Vec::Distance(above.normal, carried.normal), 1e-4f) << x << ", " << z;

            // Dividing by 2e, which is 0.002, magnifies a height error 500 times, so 1e-5 becomes
            // 0.005. That is why the normal check below allows 2e-2 where the round trip allows
            // 1e-4.
            const float e = 1e-3f;
            const float dx = (field.SurfaceAbove(x + e, z).position.y - field.SurfaceAbove(x - e, z).position.y) / (2 * e);
            const float dz = (field.SurfaceAbove(x, z + e).position.y - field.SurfaceAbove(x, z - e).position.y) / (2 * e);
            // The normal of a height surface is (-slope in x, 1, -slope in z) at unit length. A
            // slope of 0.5 in x alone gives about (-0.447, 0.894, 0).
            const Vector3 differenced = Engine::Vec::Normalize(Vector3(-dx, 1.0f, -dz));
            const auto sample = field.SurfaceAbove(x, z);
            EXPECT_EQ(sample.position.x, x);
            EXPECT_EQ(sample.position.z, z);
            EXPECT_LT(Engine::Vec::Distance(sample.normal, differenced), 2e-2f) << x << ", " << z;
            EXPECT_NEAR(Engine::Vec::Magnitude(sample.normal), 1.0f, 1e-5f);
        }
    }
}

// Steepness leans the crests forward and carries points along, but never so far that the
// surface folds over: the normal always points up, even at full steepness with the waves lined up.
TEST(WaveField, FullSteepnessNeverFoldsTheSurface) {
    // The first two waves are identical, so their sideways shifts add up at the same places. The
    // third has a steepness of 4 to show that a value above 1 does not fold the surface either.
    const std::vector<Wave> waves = {
        {.amplitude = 0.4f, .length = 3.0f, .speed = 1.0f, .direction = 0.0f, .steepness = 1.0f},
        {.amplitude = 0.4f, .length = 3.0f, .speed = 1.0f, .direction = 0.0f, .steepness = 1.0f},
        {.amplitude = 0.2f, .length = 1.5f, .speed = 1.0f, .direction = 20.0f, .steepness = 4.0f},
    };
    const WaveField field(waves);
    float lowest = 1.0f;
    float travelledBack = 0.0f;
    // Far below any real z, so the first point cannot count as a step back.
    float previousZ = -1e9f;
    for (float z = 0.0f; z < 6.0f; z += 0.01f) {
        const auto sample = field.SurfacePoint(0.0f, z);
        lowest = std::min(lowest, sample.normal.y);
        // Resting points are visited in rising z, so a carried z smaller than the one before would
        // mean that neighbours swapped places, which is a fold.
        travelledBack = std::max(travelledBack, previousZ - sample.position.z);
        previousZ = sample.position.z;
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(travelledBack, 1e-4f);
}

// Many points at once give exactly what each point gives alone, whichever lane it falls in and
// however short the last group of four is.
TEST(WaveField, BatchesAnswerEachPointExactlyAsAlone) {
    WaveField field = Testing::FixtureWaveField();
    field.SetTime(41.5);
    // 4 fills one group, 1 and 3 leave a single short one, and 7 and 9 end in groups of three and
    // one after full ones.
    for (std::size_t count : {1u, 3u, 4u, 7u, 9u}) {
        std::vector<Vector3> points, positions(count), normals(count);
        for (std::size_t i = 0; i < count; ++i) {
            points.push_back({0.7f * static_cast<float>(i) - 2.0f, 0.0f, 13.0f + 3.1f * static_cast<float>(i)});
        }
        for (bool above : {false, true}) {
            above ? field.SurfacesAbove(points, positions, normals) : field.SurfacePoints(points, positions, normals);
            for (std::size_t i = 0; i < count; ++i) {
                const auto alone = above ? field.SurfaceAbove(points[i].x, points[i].z)
                                         : field.SurfacePoint(points[i].x, points[i].z);
                // Compared without a tolerance, so the batch and the single query must round
                // alike.
                EXPECT_EQ(positions[i], alone.position) << count << " " << i;
                EXPECT_EQ(normals[i], alone.normal) << count << " " << i;
            }
        }
    }
}

// No surface point, carried or right above a point, lies further from the still water than the
// greatest height, whenever and wherever it is sampled; one wave reaches it.
TEST(WaveField, NoSurfacePointIsHigherOrLowerThanTheGreatestHeight) {
    WaveField single(std::vector<Wave>{Wave{.amplitude = 0.3f, .length = 4.0f, .speed = 1.0f, .steepness = 0.5f}});
    for (WaveField field : {Testing::FixtureWaveField(), single}) {
        const float reach = field.greatestHeight();
        float highest = 0.0f;
        for (double time : {0.0, 7.25, 3600.5}) {
            field.SetTime(time);
            for (int i = 0; i < 400; ++i) {
                const float x = -6.0f + 0.03f * static_cast<float>(i);
                const float z = 0.37f * static_cast<float>(i);
                for (const auto& sample : {field.SurfacePoint(x, z), field.SurfaceAbove(x, z)}) {
                    EXPECT_LE(std::fabs(sample.position.y), reach) << "at " << x << ", " << z << ", " << time;
                    highest = std::max(highest, std::fabs(sample.position.y));
                }
            }
        }
        EXPECT_GT(highest, 0.5f * reach);
    }
    EXPECT_NEAR(single.greatestHeight(), 0.3f, 1e-3f);
    EXPECT_LT(WaveField().greatestHeight(), 1e-3f);
}

TEST(WaveField, UnusableWavesAndThoseBeyondTheLimitAreLeftOut) {
    std::vector<Wave> waves(12, Wave{.amplitude = 0.1f, .length = 2.0f});
    // A length of zero has no finite wave number, and a NaN amplitude would turn the summed height
    // into NaN.
    waves[1].length = 0.0f;
    waves[2].amplitude = std::nanf("");
    // Ten usable waves remain of twelve and the count still reaches the limit, so the two bad ones
    // near the front take up no places. The first four alone leave two.
    EXPECT_EQ(WaveField(waves).waveCount(), WaveField::maxWaves);
    EXPECT_EQ(WaveField(std::vector<Wave>(waves.begin(), waves.begin() + 4)).waveCount(), 2);
}

TEST(WaveSettings, TheGameWavesLoadAndABadWaveIsNamedWhenItsAssetLoads) {
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    const auto* waves = Engine::Resources::Load<Engine::WaveSettings>("data/water/Waves");
    ASSERT_NE(waves, nullptr);
    EXPECT_GE(WaveField(*waves).waveCount(), 2);

    // Created after the game's waves have loaded, so the single line expected below belongs to the
    // bad asset.
    ContentTest::ErrorLog errors;
    Engine::Resources::SetContentRoot(CHUTE_TEST_DIR "/engine/water/fixtures");
    const auto* bad = Engine::Resources::Load<Engine::WaveSettings>("data/FlatWaveLength");
    // A bad wave does not stop the asset from loading: it is reported by its index in the list and
    // left out of the field.
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(WaveField(*bad).waveCount(), 1);
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find("_waves[1]"), std::string::npos) << errors.lines()[0];
    EXPECT_NE(errors.lines()[0].find("FlatWaveLength"), std::string::npos) << errors.lines()[0];
    Engine::Resources::UnloadAll();
}

} // namespace
