/*
 * Adds a looping background source for the song, then each frame sets its volume and, while it is
 * silent, tries to start it.
 */
#include "game/presentation/MusicPlayer.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "game/settings/GameSettings.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(Game::MusicPlayer, "MusicPlayer");

void MusicPlayer::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_clip", _clip);
    visitor("_volume", _volume);
}

void MusicPlayer::OnCreate() {
    _source = sceneObject()->AddComponent<Engine::AudioSource>();
    _source->clip = _clip;
    _source->loop = true;
    _source->background = true;
}

void MusicPlayer::Update() {
    // Recomputed each frame so a settings change is heard at once: 0.5 at a music volume of 0.4
    // plays at 0.2.
    _source->volume = _volume * GameSettings::musicVolume();
    if (_clip == nullptr || _source->isPlaying()) {
        return;
    }
    const bool heard = &Engine::AudioBackend::current() != &Engine::NullAudioBackend::instance();
    if (!heard) {
        return;
    }
    // Asked again each frame until the samples are ready, without blocking.
    _clip->MakeSamplesInBackground();
    if (_clip->samplesReady()) {
        _source->Play();
    }
}

} // namespace Game
