#pragma once

#include "engine/content/DataAsset.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

// A sound: its length and, when it has been made, its samples (32-bit float, interleaved by
// channel). A clip may be known only by its length until its samples are synthesised or read;
// sources play it and the null backend times it either way. The samples are not a field: they
// are made after loading, so a clone carries the length, channels and frequency only.
class AudioClip : public DataAsset {
public:
    // A new clip of the given length without samples, owned by the caller.
    static AudioClip* Create(std::string name, float length, int channels = 1, int frequency = 44100);

    // Seconds at pitch 1.
    float length() const { return _length; }
    int channels() const { return _channels; }
    // Sample frames per second.
    int frequency() const { return _frequency; }
    // Sample frames held (0 without samples).
    int samples() const;
    std::span<const float> data() const { return _data; }
    bool hasData() const { return !_data.empty(); }

    // Replaces the samples; the length becomes that of the samples. A frequency or channel count
    // below 1 leaves the clip unchanged and returns false.
    bool SetData(std::span<const float> samples, int channels, int frequency);

    void Fields(FieldVisitor& visitor) override;

private:
    float _length = 0.0f;
    int _channels = 1;
    int _frequency = 44100;
    std::vector<float> _data;
};

} // namespace Engine
