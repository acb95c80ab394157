/*
 * Checks how AudioManager plays sounds through its pool of sources, by reading back what the null
 * audio backend recorded. The backend's log is cleared before each test; a manager is then built
 * by MakeManager or by a registered scene source, the static play functions are called, and most
 * tests step the application so that frames pass between plays. The static calls act on whichever
 * manager AudioManager::instance() gives, so which one is alive matters as much as the arguments.
 * The later tests reach the same records from the components that trigger sounds: AudioPlayer,
 * InterfaceSounds and Button.
 */
#include "support/SetField.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/sound/AudioManager.h"
#include "game/sound/AudioPlayer.h"
#include "game/sound/InterfaceSounds.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::AudioClip;
using Engine::NullAudioBackend;
using Game::AudioManager;

// A span copies nothing, so one taken before a play can miss the new record. Take it after the
// last play, or call this again.
std::span<const NullAudioBackend::Record> Log() {
    return NullAudioBackend::instance().log();
}

// Builds the manager's object inactive so the pool size is in place before it is created.
AudioManager* MakeManager(int maxAudioSources) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Audio");
    object->SetActive(false);
    auto* manager = object->AddComponent<AudioManager>();
    // The field is found by its name as a string, so a rename shows up here at run time and not
    // when compiling. EXPECT is used because ASSERT cannot return from a function that gives back
    // a value.
    EXPECT_TRUE(Testing::SetField(*manager, "_maxAudioSources", maxAudioSources));
    object->SetActive(true);
    return manager;
}

class AudioManagerTest : public ::testing::Test {
protected:
    // The backend is one instance shared by the tests in this process, and they compare exact log
    // sizes, so records left by an earlier test would break them.
    void SetUp() override { NullAudioBackend::instance().Clear(); }

    // Declared before the clips, so it is constructed first and destroyed last: the clips are
    // released while the application still exists.
    Engine::Application app;
    // 2 s long, so every sound below would still be playing when the next one starts.
    std::unique_ptr<AudioClip> clips[5] = {std::unique_ptr<AudioClip>(AudioClip::Create("a", 2.0f)),
                                           std::unique_ptr<AudioClip>(AudioClip::Create("b", 2.0f)),
                                           std::unique_ptr<AudioClip>(AudioClip::Create("c", 2.0f)),
                                           std::unique_ptr<AudioClip>(AudioClip::Create("d", 2.0f)),
                                           std::unique_ptr<AudioClip>(AudioClip::Create("e", 2.0f))};
};

TEST_F(AudioManagerTest, CreatesItsPoolOfNonPositionalSourcesOnItsOwnObject) {
    // Managers from earlier rounds are not destroyed here, so the instance check also shows that
    // the newest one takes over.
    for (const int requested : {4, 1, 0, -3}) {
        AudioManager* manager = MakeManager(requested);
        EXPECT_EQ(AudioManager::instance(), manager);
        std::vector<Engine::AudioSource*> onObject;
        manager->GetComponents(onObject);
        // A pool has at least one source: 4 gives 4, while 0 and -3 both give 1. The comparison
        // comes before the cast because -3 as a size_t would be a huge number.
        const std::size_t expected = requested < 1 ? 1u : static_cast<std::size_t>(requested);
        EXPECT_EQ(onObject.size(), expected) << requested;
        EXPECT_EQ(manager->audioSources(), onObject);
        for (const Engine::AudioSource* source : onObject) {
            EXPECT_EQ(source->positionalAmount, 0.0f);
            EXPECT_FALSE(source->loop);
        }
    }
}

TEST_F(AudioManagerTest, AFullPoolCutsOffTheOldestSound) {
    MakeManager(4);
    for (int i = 0; i < 5; ++i) {
        AudioManager::Play(clips[i].get(), 1.0f);
        // A frame between plays gives the sounds different ages, so that one of them is the oldest
        // when the pool is full.
        app.Step();
    }
    const auto log = Log();
    ASSERT_EQ(log.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(log[i].clip, clips[i].get());
        EXPECT_EQ(log[i].pitch, 1.0f);
        EXPECT_TRUE(log[i].oneShot);
        // Four sources take clips 0 to 3; the fifth play finds them all busy, so i == 0 is the one
        // record that may be cut off.
        EXPECT_EQ(log[i].cutOff(), i == 0) << i;
    }
    // The first one was cut off by the fifth, on the same source.
    EXPECT_EQ(log[0].sourceId, log[4].sourceId);
    EXPECT_EQ(log[0].stopTime, log[4].startTime);
    EXPECT_EQ(NullAudioBackend::instance().SoundingCount(Engine::Time::timeAsDouble()), 4);
}

// With a single source both plays must share it. PlayDelayed takes no pitch, so the 1.2 set by the
// first play is still there for the second, and the first sound is cut off although the second is
// silent for another half second.
TEST_F(AudioManagerTest, PlayDelayedKeepsThePitchOfTheSourcesLastPlay) {
    MakeManager(1);
    app.Step();
    AudioManager::Play(clips[0].get(), 1.2f);
    // Read with no step before the delayed play, so its start must be exactly this time plus 0.5.
    const double now = Engine::Time::timeAsDouble();
    AudioManager::PlayDelayed(clips[1].get(), 0.5f);

    const auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].cutOff());
    EXPECT_EQ(log[1].clip, clips[1].get());
    EXPECT_FLOAT_EQ(log[1].pitch, 1.2f);
    EXPECT_FALSE(log[1].oneShot);
    EXPECT_DOUBLE_EQ(log[1].startTime, now + 0.5);
    // Silent until the delay has passed, then heard.
    EXPECT_FALSE(log[1].SoundingAt(now + 0.4));
    // SoundingAt takes a time, so both sides of the 0.5 s delay can be asked about without running
    // frames.
    EXPECT_TRUE(log[1].SoundingAt(now + 0.6));
    // The delayed play is not a one-shot: it leaves its clip set on the source.
    EXPECT_EQ(AudioManager::instance()->audioSources()[0]->clip, clips[1].get());
}

TEST_F(AudioManagerTest, WithoutAManagerPlayingDoesNothing) {
    // The source builds a new object at each load, so loading this scene twice gives two separate
    // managers.
    Engine::SceneManager::RegisterSceneSource("WithManager", [](Engine::Scene& scene, std::string&) {
        Engine::SceneObject* object = scene.CreateSceneObject("Audio");
        Testing::SetField(*object->AddComponent<AudioManager>(), "_maxAudioSources", 2);
        return true;
    });
    Engine::SceneManager::RegisterSceneSource("Empty", [](Engine::Scene&, std::string&) { return true; });

    EXPECT_EQ(AudioManager::instance(), nullptr);
    AudioManager::Play(clips[0].get(), 1.0f);
    AudioManager::PlayDelayed(clips[0].get(), 1.0f);
    EXPECT_TRUE(Log().empty());

    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("WithManager"));
    AudioManager* first = AudioManager::instance();
    ASSERT_NE(first, nullptr);
    AudioManager::Play(clips[0].get(), 1.0f);
    EXPECT_EQ(Log().size(), 1u);

    // Destroyed with its object: the sound it was playing stops, later plays do nothing.
    Engine::Object::Destroy(first->sceneObject());
    // The destroy gets a frame to take effect before the checks. `first` must not be used from
    // here on.
    app.Step();
    EXPECT_EQ(AudioManager::instance(), nullptr);
    EXPECT_TRUE(Log()[0].cutOff());
    AudioManager::Play(clips[1].get(), 1.0f);
    AudioManager::PlayDelayed(clips[1].get(), 0.1f);
    // Still the one record from before the destroy: neither Play nor PlayDelayed reached the
    // backend.
    EXPECT_EQ(Log().size(), 1u);

    // A reload replaces the manager; a scene without one leaves none.
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("WithManager"));
    ASSERT_NE(AudioManager::instance(), nullptr);
    AudioManager::Play(clips[2].get(), 1.0f);
    EXPECT_EQ(Log().size(), 2u);
    Engine::SceneManager::LoadScene("Empty");
    // LoadSceneNow above is checked straight after the call, but LoadScene is given a frame before
    // the old manager is expected to be gone.
    app.Step();
    EXPECT_EQ(AudioManager::instance(), nullptr);
    AudioManager::Play(clips[3].get(), 1.0f);
    app.Step();
    EXPECT_EQ(Log().size(), 2u);

    // Scene sources are registered by name through static functions, not on the fixture, so they
    // are removed here to keep them from later tests.
    Engine::SceneManager::UnregisterSceneSource("WithManager");
    Engine::SceneManager::UnregisterSceneSource("Empty");
}

TEST_F(AudioManagerTest, AudioPlayerPlaysItsClipAtNormalPitch) {
    MakeManager(2);
    auto* player = Engine::SceneObject::Create("Button")->AddComponent<Game::AudioPlayer>();
    ASSERT_TRUE(Testing::SetField(*player, "_audioClip", clips[2].get()));
    player->PlayClip();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].clip, clips[2].get());
    EXPECT_EQ(Log()[0].pitch, 1.0f);

    // A button's content binds its click to the player by the method's name.
    auto* button = player->sceneObject()->AddComponent<Engine::Button>();
    button->AddCall(player->sceneObject(), "PlayClip");
    // There is no InterfaceSounds in this test, so the click adds just the bound PlayClip: one
    // record from the direct call and one from here.
    button->OnClick(Engine::PointerEventData{});
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[1].clip, clips[2].get());
}

TEST_F(AudioManagerTest, PlayingOnAWarmManagerAllocatesNothing) {
    MakeManager(4);
    // Eight rounds make sixteen plays on four sources, so both kinds of play and the frame step
    // have done their first-time allocations before counting starts.
    for (int i = 0; i < 8; ++i) {
        AudioManager::Play(clips[i % 5].get(), 1.0f);
        AudioManager::PlayDelayed(clips[i % 5].get(), 0.25f);
        app.Step();
    }
    Testing::AllocationCounter counter;
    for (int i = 0; i < 20; ++i) {
        // The pitch runs from 0.8 to 1.18, so a changing pitch is covered by the zero count too,
        // as are the frame steps.
        AudioManager::Play(clips[i % 5].get(), 0.8f + 0.02f * static_cast<float>(i));
        AudioManager::PlayDelayed(clips[i % 5].get(), 0.25f);
        app.Step();
    }
    EXPECT_EQ(counter.count(), 0u);
}

TEST_F(AudioManagerTest, APlayAtAPointSoundsFromWhereTheCameraSeesItAndAButtonClicks) {
    AudioManager* manager = MakeManager(4);
    // No camera: in the middle.
    EXPECT_EQ(AudioManager::PanOf({-3.0f, 0.0f, 5.0f}), 0.0f);
    Engine::SceneObject* eye = Engine::SceneObject::Create("Camera");
    eye->AddComponent<Engine::Camera>();
    // Each place gives the range its pan must fall in. Slight offsets get a loose range, while
    // equal bounds demand the exact end of the scale: the point at x = -20, z = 5 lies about 76
    // degrees to the left and must give -1. The point behind the camera must stay on the right,
    // though dividing by its negative depth would flip the side.
    const struct {
        Engine::Vector3 point;
        float low, high;
    } places[] = {
        {{0.0f, 0.0f, 5.0f}, -0.01f, 0.01f},   // straight ahead
        {{-0.6f, 0.0f, 5.0f}, -0.9f, -0.1f},   // a little left
        {{0.6f, 0.0f, 5.0f}, 0.1f, 0.9f},      // a little right
        {{-20.0f, 0.0f, 5.0f}, -1.0f, -1.0f},  // far off to the left
        {{3.0f, 0.0f, -5.0f}, 1.0f, 1.0f},     // behind, on the right
    };
    for (const auto& place : places) {
        const float pan = AudioManager::PanOf(place.point);
        EXPECT_GE(pan, place.low) << place.point.x;
        EXPECT_LE(pan, place.high) << place.point.x;
    }
    AudioManager::PlayAt(clips[0].get(), 1.0f, {-20.0f, 0.0f, 5.0f});
    EXPECT_EQ(manager->audioSources()[0]->pan, -1.0f);
    // The next plain play is in the middle again, whichever source it takes.
    AudioManager::Play(clips[1].get(), 1.0f);
    // No frame has passed and the first source is still sounding, so this play takes the second.
    EXPECT_EQ(manager->audioSources()[1]->pan, 0.0f);

    // Every button's click plays the interface's click.
    auto* sounds = manager->sceneObject()->AddComponent<Game::InterfaceSounds>();
    ASSERT_TRUE(Testing::SetField(*sounds, "_buttonClip", clips[2].get()));
    auto* button = Engine::SceneObject::Create("Button")->AddComponent<Engine::Button>();
    // Nothing binds this button to the sounds component; the click must reach it all the same.
    button->OnClick(Engine::PointerEventData{});
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back().clip, clips[2].get());
    sounds->SetEnabled(false);
    button->OnClick(Engine::PointerEventData{});
    EXPECT_EQ(Log().back().clip, clips[2].get());
    // PlayAt, Play and the first click make three. The last clip would look the same had the
    // second click sounded, so the count is what shows that disabling works.
    EXPECT_EQ(Log().size(), 3u);
}

} // namespace
