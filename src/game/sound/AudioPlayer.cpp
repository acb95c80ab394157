/*
 * Plays its loaded clip at normal pitch through the manager's static call, so it needs no
 * reference to a manager, and registers PlayClip under a name.
 */
#include "game/sound/AudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/FieldVisitor.h"
#include "engine/ui/ComponentMethods.h"
#include "game/sound/AudioManager.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(AudioPlayer, "AudioPlayer");
ENGINE_REGISTER_METHOD(Game::AudioPlayer, "PlayClip", PlayClip);

void AudioPlayer::PlayClip() {
    AudioManager::Play(_audioClip, 1.0f);
}

void AudioPlayer::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_audioClip", _audioClip);
}

} // namespace Game
