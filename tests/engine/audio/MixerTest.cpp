#include "engine/audio/Mixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/CommandQueue.h"
#include "engine/audio/MixerBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Engine::AudioClip;
using Engine::Mixer;

// What the mixer put out, as a left channel, mixed in device-sized blocks.
struct Output {
    std::vector<float> left;
    std::vector<float> right;

    // Index of the first frame that is not exactly zero, or -1 when all is silent.
    int firstSound() const {
        const auto found = std::find_if(left.begin(), left.end(), [](float s) { return s != 0.0f; });
        return found == left.end() ? -1 : static_cast<int>(found - left.begin());
    }
    // Frames up to and including the last one that sounds.
    int length() const {
        const auto found = std::find_if(left.rbegin(), left.rend(), [](float s) { return s != 0.0f; });
        // The distance from the last sounding frame back to the beginning: if frame 16799 is the
        // last, this is 16800. Complete silence gives 0, because the search then stops at rend().
        return static_cast<int>(left.rend() - found);
    }
    float peak() const {
        float loudest = 0.0f;
        for (float s : left) {
            loudest = std::max(loudest, std::fabs(s));
        }
        return loudest;
    }
};

Output MixFor(Mixer& mixer, int frames) {
    Output out;
    // 512 frames of interleaved stereo, left sample first.
    std::vector<float> block(2 * 512);
    // Whole blocks only, so the request is rounded up: 20000 frames become 40 blocks, or 20480
    // frames.
    for (int done = 0; done < frames; done += 512) {
        mixer.Mix(block);
        for (std::size_t i = 0; i < block.size(); i += 2) {
            out.left.push_back(block[i]);
            out.right.push_back(block[i + 1]);
        }
    }
    return out;
}

// Sources playing through the mixer, as a program with sound runs them.
struct MixerTest : testing::Test {
    Mixer mixer;
    // Declared after the mixer it refers to, so it is built later and destroyed earlier.
    Engine::MixerBackend backend{mixer};
    std::unique_ptr<Engine::Application> app;
    Engine::AudioSource* source = nullptr;
    std::unique_ptr<AudioClip> tone{AudioClip::Create("tone", 0.0f)};
    std::unique_ptr<AudioClip> level{AudioClip::Create("level", 0.0f)};

    void SetUp() override {
        Engine::Application::Settings settings;
        settings.systems = {{Engine::FramePhase::Audio, &backend}};
        app = std::make_unique<Engine::Application>(settings);
        Engine::AudioBackend::SetCurrent(&backend);
        Engine::AudioListener::SetVolume(1.0f);
        source = Engine::SceneObject::Create("Speaker")->AddComponent<Engine::AudioSource>();

        // A 0.5 s, 440 Hz sine whose loudest sample is 0.5.
        Engine::SoundRecipe recipe;
        Engine::SoundLayer layer;
        layer.duration = 0.5f;
        layer.attack = 0.0f;
        layer.decayCurve = 0.0f; // no decay: a steady tone
        recipe.layers.push_back(layer);
        recipe.peak = 0.5f;
        std::string problem;
        ASSERT_TRUE(tone->SetRecipe(recipe, problem)) << problem;
        // 0.1 s of a steady 0.05: what 16 voices add up is plain to see.
        const std::vector<float> steady(4800, 0.05f);
        level->SetData(steady, 1, 48000);
    }
    void TearDown() override {
        app.reset();
        Engine::AudioBackend::SetCurrent(nullptr);
        Engine::AudioListener::SetVolume(1.0f);
    }
};

TEST_F(MixerTest, ASynthesisedClipPlaysItsLengthAtPitchOneAndShorterWhenRaised) {
    ASSERT_EQ(tone->samples(), 24000);
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    for (const float pitch : {1.0f, 1.2f}) {
        SCOPED_TRACE(pitch);
        source->pitch = pitch;
        source->PlayOnce(tone.get());
        // 30000 frames outlast both passes: 24000 at pitch 1 and 24000 / 1.2 = 20000 at pitch 1.2.
        // The voice has therefore ended before the next pitch is tried.
        const Output out = MixFor(mixer, 30000);
        EXPECT_EQ(out.firstSound(), 1); // a sine starts at 0
        EXPECT_NEAR(out.length(), 24000.0f / pitch, 2.0f);
        // A raised pitch reads between the stored samples and may miss the exact top of the wave,
        // hence the tolerance.
        EXPECT_NEAR(out.peak(), 0.5f, 0.002f);
        EXPECT_EQ(out.left, out.right); // a mono clip sounds on both sides
        EXPECT_EQ(mixer.activeVoices(), 0);
    }
}

TEST_F(MixerTest, ADelayedPlayStartsAtItsSampleAndLoopsAndStopsAsAsked) {
    source->clip = level.get();
    source->PlayDelayed(0.25f);
    Output out = MixFor(mixer, 20000);
    // 0.25 s at 48000 Hz is frame 12000, which is frame 224 of the 24th block (23 * 512 = 11776).
    // The start is kept to the sample rather than rounded to a block.
    EXPECT_EQ(out.firstSound(), 12000);
    EXPECT_EQ(out.length(), 12000 + 4800);
    EXPECT_FLOAT_EQ(out.left[12000], 0.05f);

    // A looping clip runs on until stopped; Play restarts the clip but leaves one-shots alone.
    source->loop = true;
    source->Play();
    source->PlayOnce(tone.get());
    // The one-shot lasts 24000 frames, so after 10240 it is still sounding next to the looping
    // clip.
    MixFor(mixer, 10000);
    EXPECT_EQ(mixer.activeVoices(), 2);
    source->Play();
    MixFor(mixer, 512);
    // The restarted clip and the one-shot make two. The voice that Play replaced has faded out
    // within this block.
    EXPECT_EQ(mixer.activeVoices(), 2);
    source->Stop();
    // Only an upper bound here; the steady clip below gives the exact length of the fade.
    EXPECT_LE(MixFor(mixer, 1024).length(), Mixer::fadeFrames);
    EXPECT_EQ(mixer.activeVoices(), 0);

    // Stopping fades out over a few milliseconds instead of cutting (a cut clicks).
    source->loop = false;
    source->clip = level.get();
    source->Play();
    MixFor(mixer, 512);
    source->Stop();
    out = MixFor(mixer, 1024);
    EXPECT_EQ(out.length(), Mixer::fadeFrames);
    EXPECT_FLOAT_EQ(out.left[0], 0.05f);
    // The fade is a straight line from full level, so halfway through, 0.05 has dropped to about
    // 0.025.
    EXPECT_LT(out.left[Mixer::fadeFrames / 2], 0.026f);
    EXPECT_GT(out.left[Mixer::fadeFrames / 2], 0.024f);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(MixerTest, AtMasterVolumeZeroEverythingIsSilentYetPlaysOn) {
    source->loop = true;
    source->clip = level.get();
    source->Play();
    MixFor(mixer, 512);
    Engine::AudioListener::SetVolume(0.0f);
    app->Step(); // the audio phase passes the listener's volume on
    // The change ramps across one block rather than jumping, then all is silent.
    const Output ramp = MixFor(mixer, 512);
    EXPECT_NEAR(ramp.left[0], 0.05f, 0.001f);
    // Frame 255 is the 256th of 512, half of the ramp: 0.05 * 0.5 = 0.025. The target is reached
    // on the block's last frame, which is why frame 511 is exactly zero.
    EXPECT_NEAR(ramp.left[255], 0.025f, 0.001f);
    EXPECT_EQ(ramp.left[511], 0.0f);
    const Output out = MixFor(mixer, 8192);
    EXPECT_EQ(out.length(), 0);
    EXPECT_EQ(mixer.activeVoices(), 1);
    Engine::AudioListener::SetVolume(0.5f);
    app->Step();
    // Skips the block that ramps up from silence; the next one is steady at 0.05 * 0.5 = 0.025.
    MixFor(mixer, 512);
    EXPECT_FLOAT_EQ(MixFor(mixer, 512).peak(), 0.025f);
}

TEST_F(MixerTest, SixteenVoicesAddUpAndABusyMixerGivesTheOldestVoiceAway) {
    for (int i = 0; i < 16; ++i) {
        source->PlayOnce(level.get());
    }
    Output out = MixFor(mixer, 512);
    EXPECT_EQ(mixer.activeVoices(), 16);
    EXPECT_NEAR(out.left[100], 16 * 0.05f, 1e-5f);

    for (int i = 16; i < Mixer::maxVoices + 1; ++i) {
        source->PlayOnce(level.get());
    }
    out = MixFor(mixer, 512);
    EXPECT_EQ(mixer.activeVoices(), Mixer::maxVoices);
    EXPECT_EQ(mixer.stolenVoices(), 1u);
    EXPECT_FLOAT_EQ(out.left[0], Mixer::limiterCeiling); // the sum is limited
}

TEST_F(MixerTest, APanPlacesASoundBetweenTheSpeakersAndALoopFollowsItsSourceWithoutAJump) {
    source->loop = true;
    source->clip = level.get();
    source->pan = -1.0f;
    source->Play();
    // A one-shot keeps the place it started at.
    source->PlayOnce(level.get());
    Output out = MixFor(mixer, 512);
    EXPECT_FLOAT_EQ(out.left[100], 0.1f);
    EXPECT_FLOAT_EQ(out.right[100], 0.0f);

    source->pan = 0.5f;
    source->volume = 0.5f;
    app->Step(); // the audio phase hands the loop its source's new values
    const Output ramp = MixFor(mixer, 512);
    out = MixFor(mixer, 1024);
    // The loop: half the volume, a little right of the middle; the one-shot still hard left.
    EXPECT_FLOAT_EQ(out.left[900], 0.05f * 0.5f * 0.5f + 0.05f);
    EXPECT_FLOAT_EQ(out.right[900], 0.05f * 0.5f);
    // On the way there, no step bigger than the ramp's.
    for (std::size_t i = 1; i < ramp.right.size(); ++i) {
        EXPECT_LT(std::fabs(ramp.right[i] - ramp.right[i - 1]), 0.001f) << i;
    }
}

TEST_F(MixerTest, ManyLoudSoundsAtOnceAreLimitedBelowClippingAndTheMixComesBackAfter) {
    std::unique_ptr<AudioClip> loud(AudioClip::Create("loud", 0.0f));
    const std::vector<float> steady(4800, 0.6f);
    loud->SetData(steady, 1, 48000);
    for (int i = 0; i < 6; ++i) {
        source->PlayOnce(loud.get());
        source->PlayOnce(tone.get());
    }
    const Output out = MixFor(mixer, 4800);
    float peak = 0.0f;
    for (std::size_t i = 0; i < out.left.size(); ++i) {
        peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
    }
    EXPECT_LE(peak, Mixer::limiterCeiling);
    EXPECT_GT(peak, 0.9f * Mixer::limiterCeiling); // turned down to the ceiling, not far below it

    // A quiet sound soon after is back at its own level.
    MixFor(mixer, 2 * 48000);
    source->PlayOnce(level.get());
    EXPECT_NEAR(MixFor(mixer, 512).left[100], 0.05f, 0.0005f);
}

TEST_F(MixerTest, ABackgroundSoundSinksUnderTheOneShotsAndComesBackAfterThem) {
    auto* music = Engine::SceneObject::Create("Music")->AddComponent<Engine::AudioSource>();
    music->clip = level.get();
    music->loop = true;
    music->background = true;
    music->Play();
    EXPECT_FLOAT_EQ(MixFor(mixer, 1024).left[1000], 0.05f);

    std::unique_ptr<AudioClip> loud(AudioClip::Create("loud", 0.0f));
    const std::vector<float> steady(9600, 0.5f);
    loud->SetData(steady, 1, 48000);
    source->PlayOnce(loud.get());
    Output out = MixFor(mixer, 9216);
    EXPECT_NEAR(out.left[8000], 0.5f + 0.05f * (1.0f - Mixer::duckDepth), 1e-5f);
    // A loop that is not background (a water rush) does not sink.
    out = MixFor(mixer, 48000 * 2);
    EXPECT_NEAR(out.left.back(), 0.05f, 0.001f);
    EXPECT_LT(out.left[4000], 0.045f); // on its way back
}

TEST_F(MixerTest, PlayingAllocatesNothingAndAFullQueueDropsWithoutWaiting) {
    std::vector<float> block(2 * 512);
    // One block is mixed before counting, so first-time work is not counted.
    mixer.Mix(block);
    {
        Testing::AllocationCounter allocations;
        for (int i = 0; i < 64; ++i) {
            source->PlayOnce(level.get());
            mixer.Mix(block);
        }
        source->Stop();
        mixer.Mix(block);
        EXPECT_EQ(allocations.count(), 0u);
    }

    // Nobody mixes: the queue fills, and what does not fit is counted and dropped at once.
    for (std::size_t i = 0; i < Mixer::queueCapacity + 10; ++i) {
        source->PlayOnce(level.get());
    }
    EXPECT_EQ(mixer.droppedCommands(), 10u);
    EXPECT_FALSE(mixer.Play(Mixer::Sound{}));
    // Mixing empties the queue, after which a command is accepted again.
    mixer.Mix(block);
    EXPECT_TRUE(mixer.Play(Mixer::Sound{}));
}

TEST(CommandQueue, CarriesEveryCommandInOrderBetweenTwoThreads) {
    Engine::CommandQueue<int, 64> queue;
    constexpr int count = 200000;
    int outOfOrder = 0;
    std::thread consumer([&] {
        int expected = 0;
        int value = 0;
        // Counts values popped, not values that matched, so one that is out of order is noted and
        // the loop goes on.
        while (expected < count) {
            if (queue.TryPop(value)) {
                outOfOrder += value != expected ? 1 : 0;
                ++expected;
            }
        }
    });
    int refused = 0;
    // i moves on only after a successful push. A refused value is tried again, so the consumer
    // still receives each number once.
    for (int i = 0; i < count;) {
        if (queue.TryPush(i)) {
            ++i;
        } else {
            ++refused;
        }
    }
    // outOfOrder belongs to the consumer until the join; reading it earlier would be a data race.
    consumer.join();
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(queue.dropped(), static_cast<std::uint64_t>(refused));
    int left = 0;
    EXPECT_FALSE(queue.TryPop(left));
}

} // namespace
