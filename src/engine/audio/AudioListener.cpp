/*
 * Keeps the master volume within [0, 1] before backends read it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/math/Scalar.h"

namespace Engine {

void AudioListener::SetVolume(float volume) {
    _volume = Scalar::Clamp01(volume);
}

} // namespace Engine
