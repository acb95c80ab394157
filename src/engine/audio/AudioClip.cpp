/*
 * Gives a clip its samples, either while loading or on demand. A plain recipe is synthesised as
 * soon as the fields have been read, whereas a song first yields only a recipe and a length and
 * stays pending. Pending samples then come from a future, from pieces or from a direct synthesis,
 * and each route ends in SetData, which keeps samples, format and length in step.
 */
#include "engine/audio/AudioClip.h"

#include "engine/content/FieldVisitor.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace Engine {

ENGINE_REGISTER_ASSET(AudioClip, "AudioClip");

AudioClip* AudioClip::Create(std::string name, float length, int channels, int frequency) {
    AudioClip* clip = CreateInstance<AudioClip>();
    clip->name = std::move(name);
    clip->_length = std::max(length, 0.0f);
    clip->_channels = std::max(channels, 1);
    clip->_frequency = std::max(frequency, 1);
    return clip;
}

int AudioClip::samples() const {
    return _channels > 0 ? static_cast<int>(_data.size()) / _channels : 0;
}

bool AudioClip::SetData(std::span<const float> samples, int channels, int frequency) {
    if (channels < 1 || frequency < 1) {
        return false;
    }
    _data.assign(samples.begin(), samples.end());
    _channels = channels;
    _frequency = frequency;
    // Integer division counts whole frames: 96001 floats in 2 channels make 48000 frames, which at
    // 48000 Hz last 1 second.
    _length = static_cast<float>(static_cast<double>(_data.size() / static_cast<std::size_t>(channels)) /
                                 static_cast<double>(frequency));
    return true;
}

void AudioClip::Fields(FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("length", _length);
    visitor("channels", _channels);
    visitor("frequency", _frequency);
    visitor("recipe", _recipe);
    visitor("song", _song);
}

bool AudioClip::SetRecipe(SoundRecipe recipe, std::string& problem) {
    if (!recipe.Check(problem)) {
        return false;
    }
    _recipe = std::move(recipe);
    // An empty recipe passes without touching the samples, so a clip known only by its length
    // keeps that length.
    if (!_recipe.empty()) {
        SetData(_recipe.Synthesize(), 1, SoundRecipe::sampleRate);
    }
    return true;
}

void AudioClip::OnAfterLoad() {
    std::string problem;
    // A song wins over a recipe read from the fields, which MakeRecipe receives as its output.
    // Returning early avoids SetRecipe, which would synthesise the whole song during loading.
    if (!_song.empty()) {
        if (!_song.MakeRecipe(_recipe, problem)) {
            throw std::runtime_error("AudioClip." + problem);
        }
        _data.clear();
        _channels = 1;
        _frequency = SoundRecipe::sampleRate;
        _length = _recipe.loopLength;
        return;
    }
    if (!SetRecipe(_recipe, problem)) {
        throw std::runtime_error("AudioClip.recipe." + problem);
    }
}

void AudioClip::MakeSamplesInBackground() {
    // A making already under way is left alone, so repeated calls do not start a second one.
    if (!samplesPending() || _making.valid() || _pieces != nullptr) {
        return;
    }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // No threads: samplesReady makes a piece a frame.
    _pieces = std::make_unique<SoundSynthesis>(_recipe);
#else
    // The task works on its own copy of the recipe, so it never touches the clip from the other
    // thread.
    _making = std::async(std::launch::async, [recipe = _recipe] { return recipe.Synthesize(); });
#endif
}

bool AudioClip::samplesReady() {
    // The zero wait polls without blocking the frame. Taking the result with get leaves the future
    // invalid, so this branch runs once per making.
    if (_making.valid() && _making.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        SetData(_making.get(), 1, SoundRecipe::sampleRate);
    } else if (_pieces != nullptr && _pieces->Advance(piece)) {
        SetData(_pieces->Take(), 1, SoundRecipe::sampleRate);
        _pieces.reset();
    }
    return hasData();
}

void AudioClip::MakeSamplesNow() {
    if (!samplesPending()) {
        return;
    }
    if (_making.valid()) {
        // Here get blocks until the background thread has finished.
        SetData(_making.get(), 1, SoundRecipe::sampleRate);
    } else {
        SetData(_pieces != nullptr ? _pieces->Take() : _recipe.Synthesize(), 1, SoundRecipe::sampleRate);
        _pieces.reset();
    }
}

} // namespace Engine
