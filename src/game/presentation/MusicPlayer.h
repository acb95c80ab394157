#pragma once

#include "engine/core/Script.h"

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Game {

// The music: a song clip looping on a source of its own, a background sound that sinks under the
// effects, at _volume times the player's music volume (the sound switch mutes it with the rest).
// A song's samples are made on their own thread the first time a scene with sound asks for them
// (the run does not wait); the music starts once they are there. Where nothing can be heard (the
// null audio backend: headless, or no sound device) it never asks.
class MusicPlayer : public Engine::Script {
public:
    void Fields(Engine::FieldVisitor& visitor) override;

    const Engine::AudioSource* source() const { return _source; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    Engine::AudioClip* _clip = nullptr;
    float _volume = 0.5f;

    Engine::AudioSource* _source = nullptr;
};

} // namespace Game
