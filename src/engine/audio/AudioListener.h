#pragma once

namespace Engine {

// The listener: the master volume that scales every sound (the sound switch sets it to 0 or 1).
// Backends apply it when they mix, so a change is heard at once, playing sounds included.
class AudioListener {
public:
    static float volume() { return _volume; }
    // Clamped to [0, 1].
    static void SetVolume(float volume);

private:
    static inline float _volume = 1.0f;
};

} // namespace Engine
