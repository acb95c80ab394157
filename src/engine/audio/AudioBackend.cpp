/*
 * Looks up the backend on each call, so a change applies from the next call on.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

namespace Engine {

AudioBackend& AudioBackend::current() {
    return _current != nullptr ? *_current : NullAudioBackend::instance();
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    _current = backend;
}

} // namespace Engine
