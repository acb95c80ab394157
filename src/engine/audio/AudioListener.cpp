#include "engine/audio/AudioListener.h"

#include "engine/math/Mathf.h"

namespace Engine {

void AudioListener::SetVolume(float volume) {
    _volume = Mathf::Clamp01(volume);
}

} // namespace Engine
