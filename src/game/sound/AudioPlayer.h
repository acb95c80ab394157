#pragma once

#include "engine/core/Script.h"

namespace Engine {
class AudioClip;
}

namespace Game {

// Plays one clip through the audio manager; bound to user-interface events and animations.
class AudioPlayer : public Engine::Script {
public:
    void PlayClip();

    void Fields(Engine::FieldVisitor& visitor) override;

private:
    Engine::AudioClip* _audioClip = nullptr;
};

} // namespace Game
