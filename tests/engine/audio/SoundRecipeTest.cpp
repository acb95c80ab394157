/*
 * Measures what sound and song recipes turn into: length, peak, brightness, layers and loop seam.
 * A song becomes a recipe through MakeRecipe, and a recipe becomes samples either in one
 * Synthesize call or in pieces through SoundSynthesis. Tests that load content point the shared
 * content root at another folder and put the previous one back at the end, since later tests
 * resolve their paths through the same setting. Sample positions in the expectations are seconds
 * times 48000.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/SongRecipe.h"
#include "engine/audio/SoundSynthesis.h"
#include "engine/content/Resources.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Engine::AudioClip;

constexpr double pi = 3.14159265358979323846;

// The spectral centroid (Hz) of part of a clip: the mean frequency weighted by power, over
// Hann-windowed 1024-sample frames.
double Centroid(const std::vector<float>& samples, double from, double to) {
    constexpr int size = 1024;
    // One period of a cosine, built on the first call and kept. It serves both the Hann window and
    // the transform, which saves millions of calls to std::cos.
    static const auto twiddles = [] {
        std::array<double, size> table{};
        for (int i = 0; i < size; ++i) {
            table[static_cast<std::size_t>(i)] = std::cos(2.0 * pi * i / size);
        }
        return table;
    }();
    // The range is given as fractions of the clip, not in seconds: 0.5 to 1.0 is its second half.
    const auto first = static_cast<std::size_t>(from * static_cast<double>(samples.size()));
    const auto last = static_cast<std::size_t>(to * static_cast<double>(samples.size()));
    double weighted = 0.0;
    double total = 0.0;
    // Frames overlap by half, and a frame that would run past the range is left out. Half of a
    // 4096-sample clip is 2048 samples, which gives three frames, at 0, 512 and 1024; a range
    // shorter than 1024 gives none.
    for (std::size_t start = first; start + size <= last; start += size / 2) {
        std::array<double, size> frame{};
        for (int i = 0; i < size; ++i) {
            // The window is 0 at the frame's start and 1 at its middle (i = 512), so the cut edges
            // don't smear power into bins far from the real pitch.
            frame[static_cast<std::size_t>(i)] = samples[start + static_cast<std::size_t>(i)] *
                                                 (0.5 - 0.5 * twiddles[static_cast<std::size_t>(i)]);
        }
        // Bin 0 is the constant offset, which has no pitch. Bins from 512 up mirror the lower ones
        // for real input and would pull the mean upwards.
        for (int bin = 1; bin < size / 2; ++bin) {
            double re = 0.0;
            double im = 0.0;
            for (int i = 0; i < size; ++i) {
                // The angle repeats every 1024 steps, so the remainder finds it in the one-period
                // table. The largest product, 511 * 1023, fits an int easily.
                const int k = (bin * i) % size;
                re += frame[static_cast<std::size_t>(i)] * twiddles[static_cast<std::size_t>(k)];
                // Three quarters of a period further on, the cosine table reads as a sine: for k =
                // 256 the index wraps to 0, where the table holds 1, the sine of a quarter turn.
                im -= frame[static_cast<std::size_t>(i)] *
                      twiddles[static_cast<std::size_t>((k + size * 3 / 4) % size)];
            }
            const double power = re * re + im * im;
            // Bins are 48000 / 1024 = 46.875 Hz apart. This holds for 48 kHz clips, so callers
            // have to check the clip's frequency first.
            weighted += power * bin * 48000.0 / size;
            total += power;
        }
    }
    // Silence, or a range too short for one frame, gives 0 instead of a division by zero.
    return total > 0.0 ? weighted / total : 0.0;
}

std::vector<float> Samples(const AudioClip& clip) {
    return {clip.data().begin(), clip.data().end()};
}

TEST(SoundRecipes, TheGamesSoundsAreMadeFromTheirRecipesAndSoundLikeWhatTheyAre) {
    const std::string previousRoot = Engine::Resources::contentRoot();
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    // Notes the first number this seed gives, then seeds again. If loading the sounds drew from
    // the shared generator, the draw at the end of the test would no longer match.
    Engine::Random::Seed(5);
    const float before = Engine::Random::Range(0.0f, 1.0f);
    Engine::Random::Seed(5);

    // Lengths are in seconds and centroids in Hz. The ranges are wide, so a recipe can be tuned
    // without the test failing as long as the sound keeps its character.
    struct Expected {
        const char* name;
        float minLength, maxLength;
        double minCentroid, maxCentroid;
        // +1: brighter towards the end (rising), -1: darker (falling), 0: either.
        int trend;
    };
    const Expected sounds[] = {
        {"Bounce", 0.15f, 0.4f, 100.0, 600.0, -1},    {"Damage", 0.3f, 0.8f, 300.0, 3000.0, -1},
        {"Heal", 0.4f, 0.8f, 500.0, 2000.0, 1},       {"Explosion", 0.8f, 1.5f, 60.0, 800.0, 0},
        {"Splash", 0.3f, 0.7f, 800.0, 4000.0, -1},    {"Jump", 0.15f, 0.35f, 250.0, 1500.0, 1},
        {"Checkpoint", 0.4f, 0.9f, 500.0, 2500.0, 0}, {"Button", 0.02f, 0.08f, 1000.0, 4000.0, 0},
    };
    for (const Expected& sound : sounds) {
        SCOPED_TRACE(sound.name);
        std::string error;
        const auto* clip =
            Engine::Resources::Load<AudioClip>(std::string("data/sounds/") + sound.name, &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->frequency(), 48000);
        EXPECT_GE(clip->length(), sound.minLength);
        EXPECT_LE(clip->length(), sound.maxLength);
        const std::vector<float> samples = Samples(*clip);
        float peak = 0.0f;
        for (float s : samples) {
            peak = std::max(peak, std::fabs(s));
        }
        // The loudest sample has to land on the peak the recipe asks for, however its layers add
        // up.
        EXPECT_NEAR(peak, clip->recipe().peak, 1e-4f);
        // It ends in silence rather than a click.
        EXPECT_LT(std::fabs(samples.back()), 0.02f);
        const double centroid = Centroid(samples, 0.0, 1.0);
        EXPECT_GE(centroid, sound.minCentroid);
        EXPECT_LE(centroid, sound.maxCentroid);
        // Below 4096 samples each half would hold fewer than three frames, too few to compare.
        if (sound.trend != 0 && samples.size() >= 4096) {
            const double early = Centroid(samples, 0.0, 0.5);
            const double late = Centroid(samples, 0.5, 1.0);
            // Multiplying by the trend lets one check serve both directions: a fall from 900 to
            // 400 Hz with trend -1 gives (400 - 900) * -1 = 500, which passes.
            EXPECT_GT((late - early) * sound.trend, 0.0) << early << " Hz, then " << late << " Hz";
        }
    }
    // Synthesis draws its noise from its own generator.
    EXPECT_EQ(Engine::Random::Range(0.0f, 1.0f), before);
    Engine::Resources::SetContentRoot(previousRoot);
}

TEST(SoundRecipes, ARecipeOutOfRangeIsOneLine) {
    std::unique_ptr<AudioClip> clip(AudioClip::Create("bad", 0.0f));
    Engine::SoundRecipe recipe;
    recipe.layers.resize(2);
    // The fault sits in the second layer, so the message has to carry the right index and not just
    // the first.
    recipe.layers[1].duration = 0.0f;
    std::string problem;
    EXPECT_FALSE(clip->SetRecipe(recipe, problem));
    EXPECT_EQ(problem, "layers[1].duration: must be above 0 and at most 30 seconds");
    EXPECT_FALSE(clip->hasData());

    const std::filesystem::path root = std::filesystem::temp_directory_path() / "chute-recipes" / "content";
    std::filesystem::create_directories(root / "data");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it.
    std::ofstream(root / "data/Hum.json")
        << R"({"type": "AudioClip", "fields": {"recipe": {"layers": [{"frequency": [0, 100]}]}}})";
    const std::string previousRoot = Engine::Resources::contentRoot();
    Engine::Resources::SetContentRoot(root.string());
    std::string error;
    // The same kind of range check, now reached through a file: the line gains the file's path and
    // the component's field path in front.
    EXPECT_EQ(Engine::Resources::Load<AudioClip>("data/Hum", &error), nullptr);
    EXPECT_EQ(
        error,
        "content/data/Hum.json: cannot be loaded: AudioClip.recipe.layers[0].frequency: must be above 0 Hz");
    Engine::Resources::SetContentRoot(previousRoot);
    std::filesystem::remove_all(root.parent_path());
}

TEST(SoundRecipes, ALoopIsItsLengthWithWhatSoundsPastItsEndAddedAtItsStart) {
    // A square wave at 1 Hz stays at +1 for half a second: the lap is plain to see.
    Engine::SoundRecipe recipe;
    Engine::SoundLayer steady;
    steady.wave = Engine::SoundWave::Square;
    steady.frequency = {1.0f, 1.0f};
    steady.attack = 0.0f;
    steady.decayCurve = 0.0f;
    // Shorter than the half second for which the square wave stays at +1, so each sample of the
    // layer has the same height.
    steady.duration = 0.45f;
    recipe.layers.push_back(steady);
    // With a peak of 0 the sum is not scaled. The expected 2.0 below depends on that.
    recipe.peak = 0.0f;
    // The layer outlasts the loop by 0.15 s, or 7200 samples, which are added at the start. Sample
    // 1000 therefore holds 1 + 1, while sample 10000 lies past the lap and holds 1.
    recipe.loopLength = 0.3f;
    const std::vector<float> samples = recipe.Synthesize();
    ASSERT_EQ(samples.size(), 14400u);
    EXPECT_FLOAT_EQ(samples[1000], 2.0f);
    EXPECT_FLOAT_EQ(samples[10000], 1.0f);

    // A release fades the end of a layer straight down to silence.
    recipe.loopLength = 0.0f;
    // The layer is 21600 samples long and its release takes the last 9600, from 12000 on. Sample
    // 4800 is still at full height, and 16800 is halfway down.
    recipe.layers[0].release = 0.2f;
    const std::vector<float> fading = recipe.Synthesize();
    EXPECT_FLOAT_EQ(fading[4800], 1.0f);
    EXPECT_NEAR(fading[16800], 0.5f, 1e-3f);
    EXPECT_LT(fading.back(), 1e-3f);
}

TEST(SoundRecipes, ASongsNotesAreLayersAtTheirStepsPitchesAndLengths) {
    Engine::SongRecipe song;
    song.tempo = 120.0f; // an eighth of a second a step
    Engine::SongInstrument pluck;
    pluck.name = "pluck";
    pluck.sound.duration = 0.05f;
    pluck.sound.frequency = {100.0f, 50.0f}; // each note falls an octave
    song.instruments.push_back(pluck);
    // Six steps: a note held for a second step, a rest, a hit and two more notes. The extra blank
    // between steps counts for nothing.
    song.patterns.push_back({"tune", "pluck", "A4 - . x  C#5 Bb2"});
    // Played twice, the pattern gives 2 * 6 = 12 steps and 2 * 4 = 8 layers, as holds and rests
    // make no layer of their own.
    song.sections.push_back({{"tune"}, 2});
    Engine::SoundRecipe recipe;
    std::string problem;
    ASSERT_TRUE(song.MakeRecipe(recipe, problem)) << problem;
    EXPECT_FLOAT_EQ(recipe.loopLength, 12 * 0.125f);
    ASSERT_EQ(recipe.layers.size(), 8u);
    const Engine::SoundLayer& held = recipe.layers[0];
    EXPECT_FLOAT_EQ(held.start, 0.0f);
    // The hold adds a step to the note's own one, and the instrument's duration rings on after
    // them: 0.25 + 0.05 = 0.3 s.
    EXPECT_FLOAT_EQ(held.duration, 2 * 0.125f + 0.05f);
    EXPECT_FLOAT_EQ(held.frequency.x, 440.0f);
    // A note moves the whole sweep and keeps its ratio: 100 to 50 Hz becomes 440 to 220 Hz.
    EXPECT_FLOAT_EQ(held.frequency.y, 220.0f);
    // A hit plays the instrument's own frequencies; sharps and flats are a semitone off.
    EXPECT_FLOAT_EQ(recipe.layers[1].start, 3 * 0.125f);
    EXPECT_FLOAT_EQ(recipe.layers[1].frequency.x, 100.0f);
    EXPECT_NEAR(recipe.layers[2].frequency.x, 554.365f, 0.01f);
    EXPECT_NEAR(recipe.layers[3].frequency.x, 116.541f, 0.01f);
    // The second time round.
    EXPECT_FLOAT_EQ(recipe.layers[4].start, 6 * 0.125f);

    const struct {
        const char* steps;
        const char* instrument;
        const char* problem;
    } bad[] = {
        {"A4 H2", "pluck", "song: pattern \"tune\" has \"H2\", which is no note, hit, hold or rest"},
        {"A4", "drum", "song: pattern \"tune\" plays an instrument there is none of: \"drum\""},
    };
    // Each row overwrites both the steps and the instrument, so the second row fails for its
    // instrument alone and not for the note left by the first.
    for (const auto& b : bad) {
        song.patterns[0].steps = b.steps;
        song.patterns[0].instrument = b.instrument;
        EXPECT_FALSE(song.MakeRecipe(recipe, problem));
        EXPECT_EQ(problem, b.problem);
    }
}

TEST(SoundRecipes, TheMusicIsAMinuteLongSongMadeOnRequestThatLoopsWithoutASeam) {
    const std::string previousRoot = Engine::Resources::contentRoot();
    Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
    std::string error;
    auto* music = Engine::Resources::Load<AudioClip>("data/sounds/Music", &error);
    ASSERT_NE(music, nullptr) << error;
    EXPECT_GE(music->length(), 60.0f);
    // Loading gives the length at once but leaves the samples to be made on request.
    EXPECT_TRUE(music->samplesPending());
    music->MakeSamplesInBackground();
    // Asked for while the background work may still be running, the samples have to be complete
    // when this returns.
    music->MakeSamplesNow();
    ASSERT_TRUE(music->samplesReady());
    ASSERT_EQ(music->samples(), static_cast<int>(std::lround(music->length() * 48000.0f)));
    const std::vector<float> samples = Samples(*music);
    float peak = 0.0f;
    float step = 0.0f;
    // Starts at 1 because each sample is compared with the one before. The largest step found is
    // the yardstick for the loop's seam below.
    for (std::size_t i = 1; i < samples.size(); ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
        step = std::max(step, std::fabs(samples[i] - samples[i - 1]));
    }
    EXPECT_NEAR(peak, music->song().peak, 1e-4f);
    // Made a piece at a time (no threads), the same samples.
    Engine::SoundSynthesis pieces(music->recipe());
    // Starts at 1 because the call that finishes the work returns true and never reaches the
    // loop's body.
    int calls = 1;
    while (!pieces.Advance(AudioClip::piece)) {
        ++calls;
    }
    EXPECT_GT(calls, 20);
    // Compared exactly, with no tolerance: where the work is split must not change a single
    // sample.
    EXPECT_EQ(pieces.Take(), samples);
    // Round from the end to the start no bigger a jump than anywhere inside.
    EXPECT_LE(std::fabs(samples.front() - samples.back()), step);
    // Music all through: no second without sound.
    for (std::size_t second = 0; second + 48000 <= samples.size(); second += 48000) {
        float loudest = 0.0f;
        for (std::size_t i = second; i < second + 48000; ++i) {
            loudest = std::max(loudest, std::fabs(samples[i]));
        }
        EXPECT_GT(loudest, 0.05f) << second / 48000;
    }
    Engine::Resources::SetContentRoot(previousRoot);
}

} // namespace
