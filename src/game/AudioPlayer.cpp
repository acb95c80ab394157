/*
 * A component that hands its one clip, exposed to content as "_audioClip", to AudioManager
 * whenever PlayClip is called.
 */
#include "game/AudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/FieldVisitor.h"
#include "game/AudioManager.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(AudioPlayer, "AudioPlayer");

void AudioPlayer::PlayClip() {
    AudioManager::Play(_audioClip, 1.0f);
}

void AudioPlayer::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_audioClip", _audioClip);
}

} // namespace Game
