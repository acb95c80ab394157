#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Game {

// Plays the game's short sound effects on a fixed pool of non-positional audio sources (each
// play may place its sound in stereo), taking them in turn: with N sources, the (N + 1)th play cuts off the first if it is still sounding.
// One manager per scene; any component plays through the static calls, which do nothing while
// there is no manager (before the scene's manager is created, or once it has been destroyed):
//
//   Game::AudioManager::Play(_bounceClip, 1.0f);
//
// A pool size below 1 is raised to 1 (with a warning), so a manager always has a source to play
// on. Playing on a warm manager allocates nothing.
class AudioManager : public Engine::Script {
public:
    // Plays the clip once at the pitch (1 = normal), in the middle.
    static void Play(Engine::AudioClip* clip, float pitch);
    // Plays the clip once at the pitch, placed in stereo by where in the world it happens as the
    // main camera sees it: what is seen left of the middle sounds from the left. In the middle
    // without a camera.
    static void PlayAt(Engine::AudioClip* clip, float pitch, const Engine::Vector3& position);
    // Where a world point sits between the speakers, -1 left to 1 right: its place across the
    // screen, times panWidth (so the outer parts of the screen are hard left or right); behind
    // the camera, hard to the side it is on.
    static float PanOf(const Engine::Vector3& position);

    static constexpr float panWidth = 1.5f;
    // Plays the clip after `delay` seconds at the pitch its source last played with.
    static void PlayDelayed(Engine::AudioClip* clip, float delay);

    // The manager the static calls play on, or null.
    static AudioManager* instance() { return _instance; }
    const std::vector<Engine::AudioSource*>& audioSources() const { return _audioSources; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void PlayClip(Engine::AudioClip* clip, float pitch, float pan);
    void PlayClipDelayed(Engine::AudioClip* clip, float delay);
    Engine::AudioSource* TakeSource();

    static inline AudioManager* _instance = nullptr;

    int _maxAudioSources = 8;
    std::vector<Engine::AudioSource*> _audioSources;
    int _playIndex = 0;
};

} // namespace Game
