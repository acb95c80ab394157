#include "engine/backend/AudioDevice.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <span>

namespace Engine {
namespace {

#if defined(__linux__)
void SayNothing(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA's library prints its own errors on stderr, eight lines or so when there is no sound
// card, before SDL hands us the reason in one line of our own. SDL loads the library at run
// time; loading it first (the same library, by its soname) lets us give it a handler that says
// nothing. Kept loaded for the process, as the handler must be. Only Linux has ALSA (a browser
// has no library to load).
void QuietAlsaLibrary() {
#if defined(__linux__)
    static const bool quieted = [] {
        void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (alsa == nullptr) {
            return false;
        }
        using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
        using SetErrorHandler = int (*)(ErrorHandler handler);
        auto* setHandler = reinterpret_cast<SetErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler"));
        if (setHandler == nullptr) {
            return false;
        }
        setHandler(&SayNothing);
        return true;
    }();
    (void)quieted;
#endif
}

} // namespace

// SDL holds a plain pointer to this object for the callback, so the device must close before the
// object goes.
AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(std::string* error) {
    if (isOpen()) {
        return true;
    }
    std::string problem;
    QuietAlsaLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError();
    } else {
        _subsystem = true;
        SDL_AudioSpec wanted{};
        wanted.freq = Mixer::sampleRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = Mixer::channels;
        // About 21 ms a block: short enough to feel immediate, long enough not to starve.
        wanted.samples = 1024;
        wanted.callback = &AudioDevice::Fill;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (_device == 0) {
            problem = SDL_GetError();
        }
    }
    if (_device == 0) {
        Close();
        const std::string line = "Audio: no sound device (" +
                                 (problem.empty() ? std::string("unknown reason") : problem) +
                                 "); the game runs silent";
        Log::Warning(line);
        if (error != nullptr) {
            *error = line;
        }
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver != nullptr ? driver : "";
    SDL_PauseAudioDevice(_device, _paused ? 1 : 0);
    return true;
}

void AudioDevice::SetPaused(bool paused) {
    _paused = paused;
    if (_device != 0) {
        SDL_PauseAudioDevice(_device, paused ? 1 : 0);
    }
}

void AudioDevice::Close() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
    }
    _driver.clear();
}

// Runs on SDL's audio thread. The length is in bytes: a block of 1024 stereo frames is 8192 bytes,
// or 2048 floats.
void AudioDevice::Fill(void* self, unsigned char* stream, int length) {
    auto* device = static_cast<AudioDevice*>(self);
    device->_mixer.Mix(
        std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)));
}

} // namespace Engine
