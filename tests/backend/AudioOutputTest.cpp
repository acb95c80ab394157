#include "engine/backend/AudioOutput.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"

#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Waits, a bounded time, until `done` holds; whether it came to hold.
template <class Condition> bool WaitUntil(Condition done) {
    for (int waited = 0; waited < 500 && !done(); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::uintmax_t size = std::filesystem::file_size(file, ignored);
    return ignored ? 0 : size;
}

// SDL's disk driver writes every block the device plays to a file, in real time: what the
// device did can be read back, silence included.
TEST(AudioOutput, PlaysThroughTheDeviceOnItsOwnThread) {
    const std::filesystem::path played =
        std::filesystem::temp_directory_path() / ("chute-audio-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
    Engine::AudioOutput output;
    std::string error;
    ASSERT_TRUE(output.Open(&error)) << error;
    EXPECT_EQ(output.device().driver(), "disk");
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
    EXPECT_TRUE(WaitUntil([&] { return output.mixer().activeVoices() == 1; }));
    source->Stop();
    EXPECT_TRUE(WaitUntil([&] { return output.mixer().activeVoices() == 0; }));

    // Paused, the device plays on, but silence, without asking the mixer: a new sound waits
    // until it resumes. Ten blocks (1024 stereo float frames each) played since the pause prove
    // the device went on.
    output.SetPaused(true);
    const std::uintmax_t atPause = SizeOf(played);
    source->Play();
    constexpr std::uintmax_t blockBytes = 1024 * 2 * sizeof(float);
    ASSERT_TRUE(WaitUntil([&] { return SizeOf(played) >= atPause + 10 * blockBytes; }));
    EXPECT_EQ(output.mixer().activeVoices(), 0);
    output.SetPaused(false);
    EXPECT_TRUE(WaitUntil([&] { return output.mixer().activeVoices() == 1; }));
    output.Close();

    // What was played while paused is silence; the hum came after. The first two blocks after
    // the pause are left out: one may have been mixed before it (the stopped hum's fade-out)
    // and one may have waited in the file's buffer.
    std::ifstream in(played, std::ios::binary);
    std::vector<float> samples(static_cast<std::size_t>(SizeOf(played) / sizeof(float)));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    const std::size_t pausedFrom = static_cast<std::size_t>((atPause + 2 * blockBytes) / sizeof(float));
    const std::size_t pausedTo = static_cast<std::size_t>((atPause + 10 * blockBytes) / sizeof(float));
    ASSERT_LE(pausedTo, samples.size());
    EXPECT_TRUE(std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(pausedFrom),
                            samples.begin() + static_cast<std::ptrdiff_t>(pausedTo), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(std::any_of(samples.begin() + static_cast<std::ptrdiff_t>(pausedTo), samples.end(),
                            [](float v) { return v > 0.05f; }));
    std::filesystem::remove(played);
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_AUDIODRIVER");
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
        // Copied out before the capture ends with this block.
        logged = log.lines();
    }
    ASSERT_EQ(logged.size(), 1u);
    // The reason in the parentheses depends on SDL, so only the text around it is fixed.
    EXPECT_EQ(logged[0].rfind("Audio: no sound device (", 0), 0u) << logged[0];
    EXPECT_NE(logged[0].find("); the game runs silent"), std::string::npos);
    EXPECT_FALSE(output.isOpen());
    // Sounds still go somewhere harmless.
    EXPECT_EQ(&Engine::AudioBackend::current(),
              static_cast<Engine::AudioBackend*>(&Engine::NullAudioBackend::instance()));
    // The system falls back to the null backend as well, so an application can be given it with or
    // without a device.
    EXPECT_EQ(&output.system(), static_cast<Engine::EngineSystem*>(&Engine::NullAudioBackend::instance()));
    ::unsetenv("SDL_AUDIODRIVER");
}

// Whatever the sound library itself says on a machine without a sound card stays off the
// console: the one line of our own in the log says it all.
TEST(AudioOutput, TheSoundLibrarysOwnMessagesStayOffTheConsole) {
    const Testing::ScopedEnvironment alsa("SDL_AUDIODRIVER", "alsa");
    const std::string path = ::testing::TempDir() + "audio-stderr.txt";
    std::fflush(stderr);
    const int console = ::dup(STDERR_FILENO);
    std::FILE* capture = std::fopen(path.c_str(), "w");
    ASSERT_NE(capture, nullptr);
    ::dup2(::fileno(capture), STDERR_FILENO);
    {
        Testing::LogCapture log;
        Engine::AudioOutput output;
        output.Open();
    }
    std::fflush(stderr);
    ::dup2(console, STDERR_FILENO);
    ::close(console);
    std::fclose(capture);
    std::ifstream in(path);
    const std::string printed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(printed, "");
    std::remove(path.c_str());
}

} // namespace
