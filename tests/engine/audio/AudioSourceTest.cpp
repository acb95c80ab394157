/*
 * Checks when sounds start, end and are cut off by reading the null backend's log, so no sound
 * device or real waiting is needed. Playing through a source adds a record with its times in game
 * time, and stepping the application moves that clock on. The log and the listener volume are
 * shared by the whole process, so SetUp resets both. Records are indexed in the order the sounds
 * were started.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::NullAudioBackend;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        NullAudioBackend::instance().Clear();
        Engine::AudioListener::SetVolume(1.0f);
        app.Step(); // game time 1/60
    }
    // Puts the volume back even when a test fails halfway, so it cannot affect tests outside this
    // fixture.
    void TearDown() override { Engine::AudioListener::SetVolume(1.0f); }

    // A view of the log as it is at the call. Its size does not follow later sounds, so tests call
    // this again after each one.
    std::span<const NullAudioBackend::Record> log() const { return NullAudioBackend::instance().log(); }
    static double now() { return Engine::Time::timeAsDouble(); }

    // Declared before the source because members are initialised in order: the application exists
    // by the time the speaker object is created.
    Engine::Application app{{.frameTime = 0.25}};
    AudioSource* source = Engine::SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    std::unique_ptr<AudioClip> second{AudioClip::Create("second", 1.0f)};
    std::unique_ptr<AudioClip> chime{AudioClip::Create("chime", 0.5f)};
};

TEST_F(AudioSourceTest, SoundsAreTimedByGameTimeLengthAndPitch) {
    source->clip = second.get();
    source->pitch = 2.0f;
    source->volume = 0.5f;
    const double start = now();
    source->Play();
    ASSERT_EQ(log().size(), 1u);
    const NullAudioBackend::Record& record = log()[0];
    EXPECT_EQ(record.clip, second.get());
    EXPECT_EQ(record.sourceId, source->GetInstanceID());
    EXPECT_EQ(record.pitch, 2.0f);
    EXPECT_EQ(record.volume, 0.5f);
    EXPECT_DOUBLE_EQ(record.startTime, start);
    EXPECT_DOUBLE_EQ(record.endTime, start + 0.5); // 1 s at double speed
    EXPECT_TRUE(source->isPlaying());

    // The sound lasts 0.5 s and a step is 0.25 s: after one step it is halfway through, after two
    // it has reached its end time, which already counts as finished.
    app.Step();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(NullAudioBackend::instance().voiceCount(), 1);
    app.Step();
    EXPECT_FALSE(source->isPlaying());
    // The backend's audio phase (registered with every application) retired the finished sound.
    EXPECT_EQ(NullAudioBackend::instance().voiceCount(), 0);
    // Stopping a sound that has ended by itself does not cut it off.
    source->Stop();
    EXPECT_FALSE(log()[0].cutOff());

    // Looping and pitch 0 never end by themselves.
    source->loop = true;
    source->Play();
    // Clearing the flag after Play does not give the running sound an end: its record below still
    // never ends.
    source->loop = false;
    source->pitch = 0.0f;
    source->PlayOnce(chime.get());
    // Twenty steps are 5 s of game time, far beyond either clip's length.
    app.Run(20);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(log()[1].endTime, NullAudioBackend::never);
    EXPECT_EQ(log()[2].endTime, NullAudioBackend::never);
    EXPECT_EQ(NullAudioBackend::instance().SoundingCount(now()), 2);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipWhileStopSilencesOneShotsToo) {
    source->clip = second.get();
    source->PlayOnce(chime.get(), 0.5f);
    source->Play();
    // A delayed play restarts the clip too: it cuts off the sound begun by Play just above, which
    // is record 1.
    source->PlayDelayed(0.125f);
    ASSERT_EQ(log().size(), 3u);
    EXPECT_TRUE(log()[0].oneShot);
    EXPECT_EQ(log()[0].volume, 0.5f);
    EXPECT_FALSE(log()[0].cutOff()); // a restart leaves the one-shot alone
    EXPECT_TRUE(log()[1].cutOff());
    EXPECT_DOUBLE_EQ(log()[2].startTime, now() + 0.125);
    EXPECT_TRUE(source->isPlaying()); // waiting for its delay counts as playing

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log()[0].cutOff());
    EXPECT_TRUE(log()[2].cutOff());
    // 0.2 s from now is past the 0.125 s delay, so only the stop keeps this record from sounding
    // then.
    EXPECT_FALSE(log()[2].SoundingAt(now() + 0.2)); // stopped before it began
    EXPECT_EQ(NullAudioBackend::instance().SoundingCount(now()), 0);
}

TEST_F(AudioSourceTest, OnlyAnEnabledSourceOnAnActiveObjectPlays) {
    source->clip = second.get();
    // Three attempts that must leave no record: two on a disabled source, one on an inactive
    // object.
    source->SetEnabled(false);
    source->Play();
    source->PlayOnce(chime.get());
    source->SetEnabled(true);
    source->sceneObject()->SetActive(false);
    source->Play();
    EXPECT_TRUE(log().empty());
    source->sceneObject()->SetActive(true);
    source->PlayOnce(nullptr);
    EXPECT_TRUE(log().empty());

    // Disabling, deactivating and destroying stop what is playing.
    source->Play();
    source->SetEnabled(false);
    // Enabling the source or activating its object again does not bring the stopped sound back, or
    // there would be more than three records at the end.
    source->SetEnabled(true);
    source->Play();
    source->sceneObject()->SetActive(false);
    source->sceneObject()->SetActive(true);
    source->PlayOnce(chime.get());
    Engine::Object::Destroy(source->sceneObject());
    // The records are read after a step, so that the destruction has had a frame to take effect.
    app.Step();
    ASSERT_EQ(log().size(), 3u);
    for (const auto& record : log()) {
        EXPECT_TRUE(record.cutOff());
    }
}

TEST_F(AudioSourceTest, TheListenerVolumeIsClampedAndRecorded) {
    // Pairs of the volume set and the volume expected: values below 0 become 0 and values above 1
    // become 1.
    const std::pair<float, float> volumes[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    for (const auto& [set, expected] : volumes) {
        Engine::AudioListener::SetVolume(set);
        EXPECT_EQ(Engine::AudioListener::volume(), expected);
        source->PlayOnce(chime.get());
        // The record just added carries the clamped volume in force when its sound started.
        EXPECT_EQ(log().back().listenerVolume, expected);
    }
}

TEST_F(AudioSourceTest, ClipsTakeTheLengthOfTheirSamples) {
    // Created as 3 s of mono with no samples. SetData below replaces both the length and the
    // channel count.
    std::unique_ptr<AudioClip> clip(AudioClip::Create("tone", 3.0f, 1, 8000));
    EXPECT_FALSE(clip->hasData());
    const std::vector<float> samples(8000, 0.25f); // 2 channels x 4000 frames
    ASSERT_TRUE(clip->SetData(samples, 2, 8000));
    // Counts frames, not single values: 8000 values in 2 channels make 4000, which at 8000 a
    // second last 0.5 s.
    EXPECT_EQ(clip->samples(), 4000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // No channels or a rate of 0 is refused, and the clip keeps the two channels it had.
    EXPECT_FALSE(clip->SetData(samples, 0, 8000));
    EXPECT_FALSE(clip->SetData(samples, 1, 0));
    EXPECT_EQ(clip->channels(), 2);
}

} // namespace
