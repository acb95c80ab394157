#pragma once

#include <string>

namespace Engine {

class Mixer;

// The sound card, through SDL: float stereo at 48 kHz, filled on SDL's audio thread by the
// mixer. SDL converts to whatever the device takes. SDL_AUDIODRIVER picks the driver ("dummy"
// and "disk" work without a sound card).
class AudioDevice {
public:
    explicit AudioDevice(Mixer& mixer) : _mixer(mixer) {}
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output and starts it. When there is none, logs one line, stays closed
    // and returns false (with the line in `error`): the game then runs silent.
    bool Open(std::string* error = nullptr);
    // Stops the audio thread; the mixer is no longer called once this returns.
    void Close();
    bool isOpen() const { return _device != 0; }
    // While paused the device plays silence and the mixer is not called, so sounds hold where
    // they are (the game in the background, or paused); commands wait in the mixer's queue.
    void SetPaused(bool paused);
    bool paused() const { return _paused; }
    // The driver in use ("pulseaudio", "alsa", "dummy", ...); empty while closed.
    const std::string& driver() const { return _driver; }

private:
    static void Fill(void* self, unsigned char* stream, int length);

    Mixer& _mixer;
    unsigned int _device = 0;
    bool _subsystem = false;
    bool _paused = false;
    std::string _driver;
};

} // namespace Engine
