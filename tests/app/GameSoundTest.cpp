// A minute of the game's riding mixed as the sound card would hear it: the sources through our
// mixer, block by block in step with the frames. Nothing is silent for long, nothing clips, and
// a wall hit sounds from the side of the wall.
#include "support/ServicesTestSupport.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MixerBackend.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/StartupHook.h"
#include "engine/services/Services.h"
#include "game/play/Autopilot.h"
#include "game/presentation/MusicPlayer.h"
#include "game/settings/GameSettings.h"
#include "game/sound/AudioManager.h"
#include "game/track/WaterTrack.h"
#include "game/tube/PlayerCharacterTube.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

namespace {

// What a stretch of mixed sound measures.
struct SoundFigures {
    // 20 ms windows, and those in which every sample is exactly 0.
    int windows = 0;
    int silentWindows = 0;
    // Samples at full scale or over.
    int clippedSamples = 0;
    float peak = 0.0f;
    // Energy on each side.
    double left = 0.0;
    double right = 0.0;

    void Add(std::span<const float> block) {
        for (std::size_t i = 0; i + 1 < block.size(); i += 2) {
            const float l = block[i];
            const float r = block[i + 1];
            peak = std::max({peak, std::fabs(l), std::fabs(r)});
            clippedSamples += (std::fabs(l) >= 1.0f ? 1 : 0) + (std::fabs(r) >= 1.0f ? 1 : 0);
            _silentSoFar = _silentSoFar && l == 0.0f && r == 0.0f;
            if (++_windowFrames == Engine::Mixer::sampleRate / 50) {
                ++windows;
                silentWindows += _silentSoFar ? 1 : 0;
                _windowFrames = 0;
                _silentSoFar = true;
            }
            left += static_cast<double>(l) * l;
            right += static_cast<double>(r) * r;
        }
    }

private:
    int _windowFrames = 0;
    bool _silentSoFar = true;
};

class GameSound : public ::testing::Test {
protected:
    static constexpr int framesPerSecond = 60;
    static constexpr int blockFrames = Engine::Mixer::sampleRate / framesPerSecond;
    static constexpr int windowFrames = Engine::Mixer::sampleRate / 50;
    static constexpr int hitBlocks = 6;

    void SetUp() override {
        EndLaunch();
        Engine::AudioBackend::SetCurrent(&backend);
        Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");
        Engine::Resources::InstallSceneLoader();
        Engine::Screen::SetResolution(720, 1280);
        Engine::Application::Settings settings;
        settings.seed = 5;
        for (auto& choice : settings.systems) {
            if (choice.phase == Engine::FramePhase::Audio) {
                choice.system = &backend;
            }
        }
        app = std::make_unique<Engine::Application>(settings);
        Engine::StartupHook::RunAll();
    }
    void TearDown() override {
        EndLaunch();
        app.reset();
        Engine::AudioBackend::SetCurrent(nullptr);
    }
    static void EndLaunch() {
        Engine::SceneManager::Shutdown();
        Engine::StartupHook::ShutDownAll();
        Engine::Services::ShutDown();
    }

    // One frame, and its sound.
    void Step(SoundFigures& figures) {
        app->Step();
        mixer.Mix(block);
        figures.Add(block);
    }

    // Rides with the autopilot for `seconds` from the first press, mixing every frame.
    SoundFigures Ride(Game::PlayerCharacterTube& tube, int seconds) {
        SoundFigures figures;
        SoundFigures waiting;
        while (!tube.startInput) {
            Step(waiting);
        }
        for (int frame = 0; frame < seconds * framesPerSecond; ++frame) {
            Step(figures);
        }
        return figures;
    }

    // Steers into the wall on one side (-1 left, 1 right) once the piece under the tube has walls
    // on both, and measures the 100 ms from the frame it touches; false if it touched none.
    bool HitWall(Game::PlayerCharacterTube& tube, float side, SoundFigures& hit) {
        SoundFigures passing;
        const auto walled = [&] {
            const Game::WaterTrack* track = tube.trackResult().track;
            return track != nullptr && track->leftSideType() == Game::SideType::Wall &&
                   track->rightSideType() == Game::SideType::Wall;
        };
        for (int i = 0; i < 60 * 30 && !walled(); ++i) {
            Step(passing);
        }
        // The tube's contacts of a frame are there only during its step.
        bool touched = false;
        tube.AddUpdateListener(
            tube,
            [&] {
                // A wall on that side (the tube may still lean on the other).
                for (const auto& contact : tube.contacts()) {
                    const Engine::Vector3 across = contact.position - tube.position();
                    const Engine::Vector3 right = tube.trackInfo().rotation * Engine::Vector3(1.0f, 0.0f, 0.0f);
                    touched = touched || (contact.radius == 0.0f && Engine::Vec::Dot(across, right) * side > 0.0f);
                }
            },
            1000);
        for (int i = 0; i < 60 * 3; ++i) {
            tube.input += side * 0.3f;
            Step(touched ? hit : passing);
            if (touched) {
                for (int frame = 1; frame < framesPerSecond / 10; ++frame) {
                    Step(hit);
                }
                break;
            }
        }
        tube.RemoveListeners(tube);
        return touched;
    }

    Engine::Mixer mixer;
    Engine::MixerBackend backend{mixer};
    std::vector<float> block = std::vector<float>(2 * blockFrames);
    std::unique_ptr<Engine::Application> app;
    Testing::TemporaryDataFolder folder;
};

TEST_F(GameSound, AMinuteOfRidingIsNeverLongSilentNeverClipsAndWallHitsSoundFromTheirSide) {
    ASSERT_TRUE(app->Start("Game"));
    auto* tube = Engine::FindInScene<Game::PlayerCharacterTube>();
    auto* pilot = Engine::FindInScene<Game::Autopilot>(true);
    auto* music = Engine::FindInScene<Game::MusicPlayer>();
    ASSERT_TRUE(tube != nullptr && pilot != nullptr && music != nullptr);
    // The song is made on its own thread; here the ride waits for it.
    music->source()->clip->MakeSamplesNow();
    pilot->SetEnabled(true);
    const SoundFigures ride = Ride(*tube, 65);
    std::printf("a minute of riding: %d windows of 20 ms, %d silent; peak %.3f, %d clipped samples\n", ride.windows,
                ride.silentWindows, static_cast<double>(ride.peak), ride.clippedSamples);
    EXPECT_GT(ride.windows, 60 * 50);
    EXPECT_LE(ride.silentWindows, ride.windows / 20);
    EXPECT_EQ(ride.clippedSamples, 0);
    EXPECT_GT(ride.peak, 0.1f);

    // Into the left wall, then the right: each time the bounce sounds from that side.
    pilot->SetEnabled(false);
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        SoundFigures hit;
        ASSERT_TRUE(HitWall(*tube, side, hit));
        const double ratio = 10.0 * std::log10(hit.left / hit.right);
        std::printf("a wall hit on the %s: left %.1f dB louder than right\n", side < 0.0f ? "left" : "right", ratio);
        EXPECT_GT(side < 0.0f ? ratio : -ratio, 1.0);
        EXPECT_EQ(hit.clippedSamples, 0);
    }
}

TEST_F(GameSound, TheSoundSwitchSilencesEverythingAndTheMusicVolumeOnlyTheMusic) {
    ASSERT_TRUE(app->Start("Game"));
    auto* music = Engine::FindInScene<Game::MusicPlayer>();
    ASSERT_NE(music, nullptr);
    music->source()->clip->MakeSamplesNow();
    const auto loudness = [&](int frames) {
        double sum = 0.0;
        for (int i = 0; i < frames; ++i) {
            app->Step();
            mixer.Mix(block);
            for (float s : block) {
                sum += static_cast<double>(s) * s;
            }
        }
        return sum;
    };
    // Waiting on the water: the music plays.
    EXPECT_GT(loudness(120), 0.0);
    EXPECT_TRUE(music->source()->isPlaying());
    Game::GameSettings::Set(Game::GameSetting::MusicVolume, 0);
    loudness(2);
    const double withoutMusic = loudness(60);
    Game::GameSettings::Set(Game::GameSetting::MusicVolume, 100);
    loudness(2);
    EXPECT_GT(loudness(60), withoutMusic);
    Game::GameSettings::SetSoundEnabled(false);
    loudness(2);
    EXPECT_EQ(loudness(60), 0.0);
    Game::GameSettings::SetSoundEnabled(true);
}

} // namespace
