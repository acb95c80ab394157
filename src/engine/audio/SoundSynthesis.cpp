/*
 * Renders a recipe by adding its layers, one after another, into one mono buffer. The constructor
 * sizes the buffer for the layer that ends last, Advance renders whole layers into it, and Take
 * renders the rest, wraps a loop and scales the result. Within a layer, each sample goes from the
 * wave through the optional filter to the envelope and gain. Phase, noise, filter and sweeps start
 * afresh for each layer, so the result does not depend on how the Advance calls split the work.
 */
#include "engine/audio/SoundSynthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Engine {
namespace {

constexpr double pi = 3.14159265358979323846;

// A small generator of our own, so that synthesising never moves the game's random sequence.
class Noise {
public:
    // A state of 0 would stay 0 through every shift and xor, so a zero seed is replaced.
    explicit Noise(std::uint32_t seed) : _state(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t _state;
};

// A state-variable filter in its trapezoidal form: stable while its cutoff sweeps.
class Filter {
public:
    void Tune(double cutoff, double resonance) {
        // The tangent runs off to infinity at half the sample rate, so the cutoff stops at 21,600
        // Hz.
        const double g =
            std::tan(pi * std::clamp(cutoff, 20.0, 0.45 * SoundRecipe::sampleRate) / SoundRecipe::sampleRate);
        _k = 1.0 / std::max(resonance, 0.05);
        _a1 = 1.0 / (1.0 + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }

    float Process(float input, SoundFilter kind) {
        const double v3 = input - _ic2;
        const double v1 = _a1 * _ic1 + _a2 * v3;
        const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        // These two states carry the filter's memory to the next sample, so Process must run once
        // per sample, in order. Tune leaves them alone, which lets the cutoff move without a jump
        // in the sound.
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        switch (kind) {
        case SoundFilter::LowPass:
            return static_cast<float>(v2);
        case SoundFilter::HighPass:
            return static_cast<float>(input - _k * v1 - v2);
        case SoundFilter::BandPass:
            return static_cast<float>(v1);
        default:
            return input;
        }
    }

private:
    double _k = 1.0;
    double _a1 = 0.0;
    double _a2 = 0.0;
    double _a3 = 0.0;
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};

// An exponential sweep from range.x to range.y over `count` samples, one sample at a time.
class Sweep {
public:
    // Each sample multiplies by the same ratio, so equal times cover equal musical intervals: 440
    // to 880 Hz passes about 622 Hz halfway. Both ends are raised to at least 1, which keeps the
    // division and the power defined.
    Sweep(Vector2 range, int count)
        : _value(std::max(static_cast<double>(range.x), 1.0)),
          _ratio(std::pow(std::max(static_cast<double>(range.y), 1.0) / _value, 1.0 / std::max(count, 1))) {}
    double value() const { return _value; }
    void Advance() { _value *= _ratio; }

private:
    double _value;
    double _ratio;
};

// Expects a phase in [0, 1), one full cycle; only noise ignores it.
float Wave(SoundWave wave, double phase, Noise& noise) {
    switch (wave) {
    case SoundWave::Sine:
        return static_cast<float>(std::sin(2.0 * pi * phase));
    case SoundWave::Triangle:
        return static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
    case SoundWave::Square:
        return phase < 0.5 ? 1.0f : -1.0f;
    case SoundWave::Saw:
        return static_cast<float>(2.0 * phase - 1.0);
    default:
        return noise.Next();
    }
}

void Render(const SoundLayer& layer, std::uint32_t seed, std::vector<float>& out) {
    const int first = static_cast<int>(std::lround(layer.start * SoundRecipe::sampleRate));
    const int count = static_cast<int>(std::lround(layer.duration * SoundRecipe::sampleRate));
    Noise noise(seed);
    Filter filter;
    Sweep frequency(layer.frequency, count);
    Sweep cutoff(layer.cutoff, count);
    // The filter is retuned every few samples: its cutoff moves too little in between to hear.
    constexpr int retuneEvery = 16;
    double phase = 0.0;
    const double attack = std::max(static_cast<double>(layer.attack), 0.0);
    const double release = std::max(static_cast<double>(layer.release), 0.0);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SoundRecipe::sampleRate;
        double envelope = 0.0;
        // With no attack this is never true, so the division by zero cannot happen.
        if (t < attack) {
            envelope = t / attack;
        } else if (layer.decayCurve == 0.0f) {
            envelope = 1.0;
        } else {
            // Falls from 1 at the end of the attack to 0 at the end of the layer. With a duration
            // of 1, an attack of 0.2 and a decayCurve of 2, t = 0.6 gives a fall of 0.5 and an
            // envelope of 0.25.
            const double fall = 1.0 - (t - attack) / std::max(layer.duration - attack, 1e-6);
            envelope = layer.decayCurve == 1.0f ? std::max(fall, 0.0)
                                                : std::pow(std::max(fall, 0.0), static_cast<double>(layer.decayCurve));
        }
        if (const double left = layer.duration - t; left < release) {
            envelope *= std::max(left, 0.0) / release;
        }
        double hertz = frequency.value();
        frequency.Advance();
        if (layer.vibratoDepth != 0.0f) {
            // Twelve semitones double the frequency, so a depth of 12 swings between half and
            // twice the pitch.
            hertz *= std::pow(2.0, layer.vibratoDepth / 12.0 * std::sin(2.0 * pi * layer.vibratoRate * t));
        }
        float sample = Wave(layer.wave, phase, noise);
        // Adding up the phase, rather than multiplying frequency by time, keeps the wave
        // continuous while sweep and vibrato change the pitch.
        phase += hertz / SoundRecipe::sampleRate;
        phase -= std::floor(phase);
        if (layer.filter != SoundFilter::None) {
            // True at i = 0 as well, so the filter has its coefficients before the first Process.
            if (i % retuneEvery == 0) {
                filter.Tune(cutoff.value(), layer.resonance);
            }
            sample = filter.Process(sample, layer.filter);
        }
        // Moves on every sample, though Tune reads it only on some, so the sweep keeps pace with
        // the layer.
        cutoff.Advance();
        out[static_cast<std::size_t>(first + i)] += static_cast<float>(sample * envelope * layer.gain);
    }
}

} // namespace

SoundSynthesis::SoundSynthesis(SoundRecipe recipe) : _recipe(std::move(recipe)) {
    std::size_t total = 0;
    for (const SoundLayer& layer : _recipe.layers) {
        // Start and duration are rounded separately, just as in Render, so the last index written
        // there stays inside the buffer.
        total = std::max(total, static_cast<std::size_t>(std::lround(layer.start * SoundRecipe::sampleRate) +
                                                         std::lround(layer.duration * SoundRecipe::sampleRate)));
    }
    _samples.assign(total, 0.0f);
}

bool SoundSynthesis::Advance(std::size_t samples) {
    std::size_t made = 0;
    while (_nextLayer < _recipe.layers.size() && made < samples) {
        const SoundLayer& layer = _recipe.layers[_nextLayer];
        // Adding the index gives each layer its own noise sequence, the same on every run; the
        // unsigned arithmetic wraps by design of the type.
        Render(layer, static_cast<std::uint32_t>(_recipe.seed) * 2654435761u + static_cast<std::uint32_t>(_nextLayer),
               _samples);
        made += static_cast<std::size_t>(std::lround(layer.duration * SoundRecipe::sampleRate));
        ++_nextLayer;
    }
    return done();
}

// Moves the buffer out, so call it once, as the last step.
std::vector<float> SoundSynthesis::Take() {
    Advance(std::numeric_limits<std::size_t>::max());
    std::vector<float> samples = std::move(_samples);
    if (const auto length = static_cast<std::size_t>(std::lround(_recipe.loopLength * SoundRecipe::sampleRate)); length > 0) {
        // What sounds past the end comes round again at the start (as often as it laps).
        std::vector<float> loop(length, 0.0f);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // In a 2 second loop of 96,000 samples, sample 100,000 is added to sample 4,000. A
            // loop longer than its layers ends in silence.
            loop[i % length] += samples[i];
        }
        samples = std::move(loop);
    }
    // Measured after the wrap, because overlapping ends can be louder than either part. A loudest
    // sample of 2 with a peak of 0.8 scales everything by 0.4; a silent clip is left as it is,
    // avoiding a division by zero.
    float loudest = 0.0f;
    for (float sample : samples) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    if (_recipe.peak > 0.0f && loudest > 0.0f) {
        const float scale = _recipe.peak / loudest;
        for (float& sample : samples) {
            sample *= scale;
        }
    }
    return samples;
}

} // namespace Engine
