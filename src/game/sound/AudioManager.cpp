/*
 * Turns static sound requests into playback on a ring of audio sources that the current manager
 * adds to its own object. A static call forwards to the registered instance, which takes the next
 * source in turn, stops it and starts the clip on it. Requests made while no instance is
 * registered are dropped. World positions are reduced to a stereo pan here, because the sources
 * are set up as non-positional.
 */
#include "game/sound/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace Game {

ENGINE_REGISTER_COMPONENT(AudioManager, "AudioManager");

void AudioManager::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_maxAudioSources", _maxAudioSources);
}

void AudioManager::OnCreate() {
    // The manager created last takes over the static calls, even while an older one still exists.
    _instance = this;
    int count = _maxAudioSources;
    if (count < 1) {
        Engine::Log::Warning("AudioManager on '" + sceneObject()->name + "' has _maxAudioSources " +
                             std::to_string(count) + "; using 1 audio source");
        count = 1;
    }
    _audioSources.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Engine::AudioSource* source = sceneObject()->AddComponent<Engine::AudioSource>();
        source->positionalAmount = 0.0f;
        source->loop = false;
        _audioSources.push_back(source);
    }
    _playIndex = 0;
}

void AudioManager::OnDestroy() {
    // The sources go with the object; a newer manager may already have taken over.
    _audioSources.clear();
    if (_instance == this) {
        _instance = nullptr;
    }
}

void AudioManager::Play(Engine::AudioClip* clip, float pitch) {
    if (_instance != nullptr) {
        _instance->PlayClip(clip, pitch, 0.0f);
    }
}

void AudioManager::PlayAt(Engine::AudioClip* clip, float pitch, const Engine::Vector3& position) {
    if (_instance != nullptr) {
        _instance->PlayClip(clip, pitch, PanOf(position));
    }
}

float AudioManager::PanOf(const Engine::Vector3& position) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) {
        return 0.0f;
    }
    const Engine::Vector3 seen = camera->WorldToViewportPoint(position);
    if (seen.z <= 0.0f) {
        // Behind the camera: only which side it is on.
        const Engine::Transform* eye = camera->transform();
        // The offset is turned into the camera's own axes, so the sign of its x tells the side; a
        // point exactly in line stays in the middle.
        const Engine::Vector3 local = Engine::Quat::Inverse(eye->rotation()) * (position - eye->position());
        return local.x < 0.0f ? -1.0f : local.x > 0.0f ? 1.0f : 0.0f;
    }
    // A viewport x of 0.5 is the middle and gives 0; 0.75 gives 0.5 * 1.5 = 0.75, and from about
    // 0.83 on the result is clamped to hard right.
    return std::clamp((2.0f * seen.x - 1.0f) * panWidth, -1.0f, 1.0f);
}

void AudioManager::PlayDelayed(Engine::AudioClip* clip, float delay) {
    if (_instance != nullptr) {
        _instance->PlayClipDelayed(clip, delay);
    }
}

Engine::AudioSource* AudioManager::TakeSource() {
    if (_audioSources.empty()) {
        return nullptr;
    }
    Engine::AudioSource* source = _audioSources[static_cast<std::size_t>(_playIndex)];
    // With 8 sources the index runs from 0 to 7 and returns to 0, whether or not that source has
    // finished.
    _playIndex = (_playIndex + 1) % static_cast<int>(_audioSources.size());
    return source;
}

void AudioManager::PlayClip(Engine::AudioClip* clip, float pitch, float pan) {
    if (Engine::AudioSource* source = TakeSource()) {
        source->Stop();
        source->pitch = pitch;
        source->pan = pan;
        source->PlayOnce(clip);
    }
}

// The source is taken at the request, not when the delay ends, so later plays can come round to it
// while it is still waiting.
void AudioManager::PlayClipDelayed(Engine::AudioClip* clip, float delay) {
    if (Engine::AudioSource* source = TakeSource()) {
        source->Stop();
        source->clip = clip;
        source->PlayDelayed(delay);
    }
}

} // namespace Game
