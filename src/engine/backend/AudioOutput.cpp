/*
 * Makes the mixer's backend current only once the device has opened. Close withdraws it before
 * closing the device, and only if it is still the current one, so another backend set since then
 * stays.
 */
#include "engine/backend/AudioOutput.h"

#include "engine/audio/NullAudioBackend.h"

namespace Engine {

AudioOutput::~AudioOutput() {
    Close();
}

bool AudioOutput::Open(std::string* error) {
    if (!_device.Open(error)) {
        return false;
    }
    AudioBackend::SetCurrent(&_backend);
    return true;
}

void AudioOutput::Close() {
    if (&AudioBackend::current() == &_backend) {
        AudioBackend::SetCurrent(nullptr);
    }
    _device.Close();
}

EngineSystem& AudioOutput::system() {
    if (_device.isOpen()) {
        return _backend;
    }
    return NullAudioBackend::instance();
}

} // namespace Engine
