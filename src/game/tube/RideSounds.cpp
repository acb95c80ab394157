#include "game/tube/RideSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/UpdateOrders.h"
#include "game/sound/AudioManager.h"
#include "game/tube/PlayerCharacterTube.h"

#include <algorithm>

namespace Game {

ENGINE_REGISTER_COMPONENT(Game::RideSounds, "RideSounds", UpdateOrders::rideSounds);

void RideSounds::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_waterClip", _waterClip);
    visitor("_jumpClip", _jumpClip);
    visitor("_checkpointClip", _checkpointClip);
    visitor("_speedRange", _speedRange);
    visitor("_volumeRange", _volumeRange);
    visitor("_pitchRange", _pitchRange);
    visitor("_fadeInTime", _fadeInTime);
    visitor("_fadeOutTime", _fadeOutTime);
}

void RideSounds::OnCreate() {
    _water = sceneObject()->AddComponent<Engine::AudioSource>();
    _water->clip = _waterClip;
    _water->loop = true;
    _water->volume = 0.0f;
    if (_tube != nullptr) {
        _tube->onHitCheckpoint.Subscribe<&RideSounds::OnHitCheckpoint>(this);
    }
}

void RideSounds::OnDestroy() {
    // A scene is taken down in any order: the tube may have gone first.
    if (_tube != nullptr && Engine::Object::Exists(_tube)) {
        _tube->onHitCheckpoint.Unsubscribe<&RideSounds::OnHitCheckpoint>(this);
    }
}

void RideSounds::Start() {
    // Silent until the tube is on the water; it plays on from then at the level it follows.
    _water->Play();
}

void RideSounds::AfterUpdate() {
    if (_tube == nullptr) {
        return;
    }
    const bool onWater = _tube->onTrack();
    const float fade = onWater ? _fadeInTime : _fadeOutTime;
    const float step = fade > 0.0f ? Engine::Time::deltaTime() / fade : 1.0f;
    _onWater = std::clamp(_onWater + (onWater ? step : -step), 0.0f, 1.0f);
    if (onWater) {
        // In the air the level and pitch hold where they were, so the landing picks them up.
        const float speed = _speedRange.InverseLerp(_tube->velocity().z);
        _water->pitch = _pitchRange.Lerp(speed);
        _level = _volumeRange.Lerp(speed);
    }
    _water->volume = _onWater * _level;
}

void RideSounds::OnHitCheckpoint() {
    AudioManager::Play(_jumpClip, 1.0f);
    AudioManager::Play(_checkpointClip, 1.0f);
}

} // namespace Game
