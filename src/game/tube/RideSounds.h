#pragma once

#include "engine/core/Script.h"
#include "utilities/FloatRange.h"

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Game {

class PlayerCharacterTube;

// The sound of the ride: the water rushing under the tube, a loop on a source of its own whose
// loudness and pitch follow the tube's speed down the track (from _speedRange's low end to its
// high end, _volumeRange and _pitchRange from low to high), fading out while the tube flies and
// back in when it lands (the landing splash is the tube's own); and, as a section ends, the jump
// and the checkpoint.
class RideSounds : public Engine::Script {
public:
    void Fields(Engine::FieldVisitor& visitor) override;

    // The rush's source (made when the component is created).
    const Engine::AudioSource* waterSource() const { return _water; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    void AfterUpdate() override;

private:
    void OnHitCheckpoint();

    PlayerCharacterTube* _tube = nullptr;
    Engine::AudioClip* _waterClip = nullptr;
    Engine::AudioClip* _jumpClip = nullptr;
    Engine::AudioClip* _checkpointClip = nullptr;
    // Metres a second down the track.
    Utilities::FloatRange _speedRange{0.0f, 25.0f};
    Utilities::FloatRange _volumeRange{0.2f, 0.75f};
    Utilities::FloatRange _pitchRange{0.8f, 1.25f};
    // Seconds to go from silent to full and back.
    float _fadeInTime = 0.15f;
    float _fadeOutTime = 0.1f;

    Engine::AudioSource* _water = nullptr;
    // 1 on the water, 0 in the air, fading between; and the level the speed on the water gives.
    float _onWater = 0.0f;
    float _level = 0.0f;
};

} // namespace Game
