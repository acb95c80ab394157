/*
 * Checks the water surface that owners share through static calls: they register points in one
 * frame and read heights and normals for them in a later one. The fixture gives each test a known
 * wave field, and RunFrames drives the work through a real application, so the results come from
 * its own frame phases. Most expected values are worked out directly from a wave field and
 * compared with what was read. The last two tests cover memory use and the component that brings a
 * scene its waves.
 */
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/water/SceneWaves.h"
#include "engine/water/WaterSurface.h"
#include "engine/water/WaveSettings.h"

#include "support/AllocationCounter.h"
#include "support/SetField.h"
#include "support/WaveFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

using Engine::Vector3;
using Engine::WaterSampleSet;
using Engine::WaterSurface;

class WaterSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The surface is static and outlives each test, so old owners and waves are cleared before
        // the fixture's waves go in.
        WaterSurface::Clear();
        WaterSurface::SetWaves(Testing::FixtureWaveField());
    }
    void TearDown() override { WaterSurface::Clear(); }

    // Runs `frames` frames with `work` in each frame's update phase (frame numbers from 1).
    void RunFrames(int frames, const std::function<void(int)>& work) {
        int frame = 0;
        // The hook refers to the local counter and to the caller's work, so both must last through
        // every frame run here. Counting up before the call makes the first frame 1.
        _app.AddPhaseHook(Engine::FramePhase::Update, [&] { work(++frame); });
        _app.Run(frames);
    }

    // What the fixture field gives at the time of the frame now running.
    static Engine::WaveSample Expected(const Vector3& point, WaterSampleSet set) {
        Engine::WaveField field = Testing::FixtureWaveField();
        // This is the time of the frame that reads, not of the one that registered: points from
        // frame 2 are checked in frame 3 against the waves at frame 3's time.
        field.SetTime(Engine::Time::timeAsDouble());
        return set == WaterSampleSet::Full ? field.SurfaceAbove(point.x, point.z) : field.SurfacePoint(point.x, point.z);
    }

    Engine::Application _app;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what, int frame) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what << " in frame " << frame;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what << " in frame " << frame;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what << " in frame " << frame;
}

// Every read of a frame answers the points the owner registered in the frame before, in their
// order, for both sets; the first frame reads flat water; a second registration in a frame
// replaces the first.
TEST_F(WaterSurfaceTest, ReadsAnswerThePointsRegisteredOneFrameEarlier) {
    constexpr int owner = 41;
    std::array<Vector3, 3> previous{};
    RunFrames(6, [&](int frame) {
        for (WaterSampleSet set : {WaterSampleSet::Full, WaterSampleSet::Simple}) {
            // Each set has its own owner id, so registering for one does not replace the points of
            // the other.
            const int id = owner + static_cast<int>(set);
            // The nines show what a read writes: flat water changes only y, giving (9, 0, 9),
            // while a computed result replaces x and z as well.
            std::array<Vector3, 3> before = {Vector3(9, 9, 9), Vector3(9, 9, 9), Vector3(9, 9, 9)};
            std::array<Vector3, 3> normals{};
            const int computed = WaterSurface::ReadHeightsAndNormals(id, before, normals);

            // Two of the points move with the frame, so results from the wrong frame would not
            // match: the first has z 1.4 in frame 2 and 2.1 in frame 3.
            const std::array<Vector3, 3> points = {Vector3(-1.0f, 0.0f, frame * 0.7f), Vector3(0.5f, 0.2f, 3.0f),
                                                   Vector3(2.0f, 0.0f, -frame * 1.1f)};
            const std::array<Vector3, 3> junk = {Vector3(50, 0, 50), Vector3(60, 0, 60), Vector3(70, 0, 70)};
            WaterSurface::RegisterSamplePoints(id, junk, set);
            WaterSurface::RegisterSamplePoints(id, points, set);
            std::array<Vector3, 3> after = points;
            // Reading again after registering must give the same results as before it, since new
            // points are not answered until the next frame.
            WaterSurface::ReadHeights(id, after);

            if (frame == 1) {
                EXPECT_EQ(computed, 0);
                for (std::size_t i = 0; i < 3; ++i) {
                    EXPECT_EQ(before[i], Vector3(9, 0, 9));
                    EXPECT_EQ(normals[i], Vector3(0, 1, 0));
                }
            } else {
                EXPECT_EQ(computed, 3);
                for (std::size_t i = 0; i < 3; ++i) {
                    const Engine::WaveSample expected = Expected(previous[i], set);
                    ExpectNear(before[i], expected.position, "position", frame);
                    ExpectNear(normals[i], expected.normal, "normal", frame);
                    EXPECT_EQ(after[i], before[i]);
                }
                // Without this, a field that had lost its waves could pass, as both sides would be
                // flat.
                EXPECT_NE(before[0].y, 0.0f);
            }
            // Stored only after the second set: doing it after Full would make Simple compare its
            // results with points registered in this same frame.
            if (set == WaterSampleSet::Simple) {
                previous = points; // the same points for both sets
            }
        }
    });
}

// An owner's count may change between frames: what was not computed for it reads as flat water
// at the caller's own x and z; an owner that skips a frame keeps its results; a forgotten owner
// reads flat again.
TEST_F(WaterSurfaceTest, EntriesWithoutResultsReadFlatAndSkippedFramesKeepTheLastResults) {
    constexpr int owner = 7;
    RunFrames(5, [&](int frame) {
        std::array<Vector3, 3> read = {Vector3(1, 5, 2), Vector3(3, 5, 4), Vector3(5, 5, 6)};
        std::array<Vector3, 3> normals{};
        // The read comes before the switch, so each case sees what earlier frames left behind. The
        // y of 5 must become 0 wherever no result exists.
        const int computed = WaterSurface::ReadHeightsAndNormals(owner, read, normals);
        switch (frame) {
        case 1: {
            const std::array<Vector3, 1> one = {Vector3(0.3f, 0.0f, 1.1f)};
            WaterSurface::RegisterSamplePoints(owner, one, WaterSampleSet::Simple);
            break;
        }
        case 2:
            // One point was registered and three are read, so only the first entry has a wave
            // height.
            EXPECT_EQ(computed, 1);
            EXPECT_NE(read[0].y, 0.0f);
            EXPECT_EQ(read[1], Vector3(3, 0, 4));
            EXPECT_EQ(read[2], Vector3(5, 0, 6));
            EXPECT_EQ(normals[2], Vector3(0, 1, 0));
            break; // registers nothing this frame
        case 3:
            // Frame 2 registered nothing, yet the single result from frame 1 is still there.
            EXPECT_EQ(computed, 1);
            WaterSurface::ForgetOwner(owner);
            break;
        case 4:
            EXPECT_EQ(computed, 0);
            EXPECT_EQ(read[0], Vector3(1, 0, 2));
            break;
        default:
            break;
        }
    });
}

// An owner that skipped a registration makes up its results to the bit: the waves of that frame
// set to its SampleTime give what the water phase computed, in both sets, however many frames
// later it asks.
TEST_F(WaterSurfaceTest, SamplingAtTheSampleTimeMakesUpASkippedRegistrationExactly) {
    const std::array<Vector3, 5> points = {Vector3(-1.0f, 0.0f, 0.7f), Vector3(0.5f, 0.2f, 3.0f),
                                           Vector3(2.0f, 0.0f, -1.1f), Vector3(0.0f, 0.0f, 9.0f),
                                           Vector3(-3.0f, 0.1f, 4.4f)};
    constexpr std::array<WaterSampleSet, 2> sets = {WaterSampleSet::Full, WaterSampleSet::Simple};
    Engine::WaveField remembered;
    std::array<std::array<Vector3, 5>, 2> computed{};
    std::array<std::array<Vector3, 5>, 2> computedNormals{};
    RunFrames(4, [&](int frame) {
        for (std::size_t s = 0; s < sets.size(); ++s) {
            if (frame == 2) {
                WaterSurface::RegisterSamplePoints(60 + static_cast<int>(s), points, sets[s]);
                remembered = WaterSurface::waves();
                // Waves and sample time are taken in the registering frame, because both belong to
                // that frame's results. By frame 4 the sample time has moved on.
                remembered.SetTime(WaterSurface::SampleTime());
            } else if (frame == 4) {
                // Nothing is registered in frame 3, so this reads the results of the points from
                // frame 2.
                WaterSurface::ReadHeightsAndNormals(60 + static_cast<int>(s), computed[s], computedNormals[s]);
            }
        }
    });
    for (std::size_t s = 0; s < sets.size(); ++s) {
        std::array<Vector3, 5> madeUp{};
        std::array<Vector3, 5> madeUpNormals{};
        WaterSurface::Sample(remembered, sets[s], points, madeUp, madeUpNormals);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Compared exactly, without a tolerance: made-up results must be able to stand in for
            // computed ones with no visible step.
            EXPECT_EQ(madeUp[i], computed[s][i]) << "set " << s << ", point " << i;
            EXPECT_EQ(madeUpNormals[i], computedNormals[s][i]) << "set " << s << ", point " << i;
        }
    }
}

TEST_F(WaterSurfaceTest, RegisteringAndReadingAllocateNothingOnceAnOwnersSlotsExist) {
    std::vector<Vector3> many(400), few(24), normals(400);
    Testing::AllocationCounter counter;
    std::size_t warm = 0;
    RunFrames(120, [&](int frame) {
        // The first nine frames may allocate while slots are made. Owner 1 reaches its full 400
        // points in frame 5, so later frames need no more room.
        if (frame == 10) {
            counter.Reset();
            warm = counter.count();
        }
        for (std::size_t i = 0; i < many.size(); ++i) {
            many[i] = Vector3(static_cast<float>(i % 7) - 3.0f, 0.0f, static_cast<float>(frame) * 0.1f + i);
        }
        // The counts vary from frame to frame below what each owner had once.
        const std::size_t used = many.size() - static_cast<std::size_t>(frame % 5);
        // Frame 13 registers 397 points, as 13 % 5 is 3, while the read below still asks for all
        // 400.
        WaterSurface::RegisterSamplePoints(1, std::span(many).first(used), WaterSampleSet::Simple);
        WaterSurface::ReadHeightsAndNormals(1, many, normals);
        WaterSurface::RegisterSamplePoints(2, few, WaterSampleSet::Full);
        WaterSurface::ReadHeights(2, few);
    });
    EXPECT_EQ(counter.count(), warm);
}

TEST_F(WaterSurfaceTest, SceneWavesGiveTheSceneItsWaterAndTheShaderItsWaves) {
    // Drops the waves that SetUp put in, so that any found later come from the component.
    WaterSurface::Clear();
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    auto* settings = Engine::Resources::Load<Engine::WaveSettings>("data/water/Waves");
    ASSERT_NE(settings, nullptr);
    Engine::SceneObject* water = Engine::SceneObject::Create("Water");
    // Kept inactive until its settings are in place, so the component does not start without them.
    water->SetActive(false);
    auto* waves = water->AddComponent<Engine::SceneWaves>();
    ASSERT_TRUE(Testing::SetField(*waves, "_settings", settings));
    EXPECT_EQ(WaterSurface::waves().waveCount(), 0);
    water->SetActive(true);
    _app.Step();
    // A wave field leaves out unusable waves and those beyond its limit, so this also needs every
    // wave in the asset to be accepted.
    EXPECT_EQ(WaterSurface::waves().waveCount(), static_cast<int>(settings->waves().size()));
    EXPECT_EQ(Engine::Shader::GetGlobalFloat("_WaveCount"), static_cast<float>(settings->waves().size()));
    EXPECT_EQ(Engine::Shader::GetGlobalVector("_WaveShape1"), WaterSurface::waves().ShaderShape(1));
    water->SetActive(false);
    _app.Step();
    // Turning the object off must take the waves back from both the surface and the shader.
    EXPECT_EQ(WaterSurface::waves().waveCount(), 0);
    EXPECT_EQ(Engine::Shader::GetGlobalFloat("_WaveCount"), 0.0f);
    Engine::Resources::UnloadAll();
}

} // namespace
