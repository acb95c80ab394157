#include "engine/backend/AudioOutput.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(AudioOutput, PlaysThroughTheDeviceOnItsOwnThread) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::AudioOutput output;
    std::string error;
    ASSERT_TRUE(output.Open(&error)) << error;
    EXPECT_EQ(output.device().driver(), "dummy");
    EXPECT_NE(&Engine::AudioBackend::current(),
              static_cast<Engine::AudioBackend*>(&Engine::NullAudioBackend::instance()));
    EXPECT_NE(&output.system(), static_cast<Engine::EngineSystem*>(&Engine::NullAudioBackend::instance()));

    Engine::Application::Settings settings;
    settings.systems = {{Engine::FramePhase::Audio, &output.system()}};
    Engine::Application app(settings);
    std::unique_ptr<Engine::AudioClip> hum(Engine::AudioClip::Create("hum", 0.0f));
    const std::vector<float> steady(48000, 0.1f);
    hum->SetData(steady, 1, 48000);
    auto* source = Engine::SceneObject::Create("Speaker")->AddComponent<Engine::AudioSource>();
    source->clip = hum.get();
    source->Play();
    // The device's thread takes the command at its next block.
    for (int waited = 0; waited < 200 && output.mixer().activeVoices() == 0; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(output.mixer().activeVoices(), 1);
    source->Stop();
    for (int waited = 0; waited < 200 && output.mixer().activeVoices() != 0; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(output.mixer().activeVoices(), 0);

    // Paused, the device no longer asks the mixer for sound: a new sound waits until it resumes.
    output.SetPaused(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    source->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(output.mixer().activeVoices(), 0);
    output.SetPaused(false);
    for (int waited = 0; waited < 200 && output.mixer().activeVoices() == 0; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(output.mixer().activeVoices(), 1);

    output.Close();
    EXPECT_EQ(&Engine::AudioBackend::current(),
              static_cast<Engine::AudioBackend*>(&Engine::NullAudioBackend::instance()));
}

TEST(AudioOutput, WithoutADeviceOneLineAndSilence) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> logged;
    Engine::AudioOutput output;
    {
        Testing::LogCapture log;
        EXPECT_FALSE(output.Open());
        logged = log.lines();
    }
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind("Audio: no sound device (", 0), 0u) << logged[0];
    EXPECT_NE(logged[0].find("); the game runs silent"), std::string::npos);
    EXPECT_FALSE(output.isOpen());
    // Sounds still go somewhere harmless.
    EXPECT_EQ(&Engine::AudioBackend::current(),
              static_cast<Engine::AudioBackend*>(&Engine::NullAudioBackend::instance()));
    EXPECT_EQ(&output.system(), static_cast<Engine::EngineSystem*>(&Engine::NullAudioBackend::instance()));
    ::unsetenv("SDL_AUDIODRIVER");
}

} // namespace
