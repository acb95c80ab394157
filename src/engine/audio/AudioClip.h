#pragma once

#include "engine/audio/SongRecipe.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesis.h"
#include "engine/content/DataAsset.h"

#include <cstddef>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A sound: its length and, when it has been made, its samples (32-bit float, interleaved by
// channel). A clip may be known only by its length until its samples are synthesised or read;
// sources play it and the null backend times it either way. The samples are not a field: they
// are made after loading. A clip with a recipe synthesises them when it loads (and a clone when
// it is made), and takes the length of what it made:
//
//   { "type": "AudioClip", "fields": { "recipe": { "layers": [ { "wave": "Sine", ... } ] } } }
//
// A clip may be a song instead (SongRecipe, "song"): its recipe is made from the song when it
// loads, and its length is known then, but its samples (a minute of music takes a while) are made
// only when asked for, on a thread of their own (MakeSamplesInBackground, then samplesReady each
// frame; where there are no threads, as on the web, samplesReady makes a piece of them each
// time) or at once (MakeSamplesNow). A program without sound never makes them.
//
// A recipe or song with a value out of range fails the load with one line naming the field.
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

    const SoundRecipe& recipe() const { return _recipe; }
    const SongRecipe& song() const { return _song; }
    // A song whose samples have not been asked for, or are being made.
    bool samplesPending() const { return !_song.empty() && !hasData(); }
    // Starts making a song's samples on a thread of their own (once; nothing for other clips).
    void MakeSamplesInBackground();
    // Whether the samples are there, taking them in once a background making is done, or making
    // the next piece where there are no threads (call it from the thread that plays the clip,
    // which must not play it before).
    bool samplesReady();
    // Samples a piece made without a thread holds (a few milliseconds of work).
    static constexpr std::size_t piece = 96000;
    // Makes a song's samples now (waiting for a background making already under way).
    void MakeSamplesNow();
    // Replaces the recipe and synthesises it; false (the clip unchanged) with the reason in
    // `problem` when a value is out of range.
    bool SetRecipe(SoundRecipe recipe, std::string& problem);

    void Fields(FieldVisitor& visitor) override;
    void OnAfterLoad() override;

private:
    float _length = 0.0f;
    int _channels = 1;
    int _frequency = 44100;
    std::vector<float> _data;
    SoundRecipe _recipe;
    SongRecipe _song;
    std::future<std::vector<float>> _making;
    std::unique_ptr<SoundSynthesis> _pieces;
};

} // namespace Engine
