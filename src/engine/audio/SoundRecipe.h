#pragma once

#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace Engine {

class FieldVisitor;

enum class SoundWave { Sine, Triangle, Square, Saw, Noise };
enum class SoundFilter { None, LowPass, HighPass, BandPass };

// One voice of a recipe: a wave (or white noise) swept exponentially from one frequency to
// another over its duration, through an optional resonant filter whose cutoff sweeps too, shaped
// by an envelope that rises over `attack` and falls to silence at its end ((1 - u)^decayCurve),
// and over its last `release` seconds falls straight to silence as well (0: no such fall). A
// decayCurve of 0 with a release holds the level steady and fades it out at the end.
struct SoundLayer {
    SoundWave wave = SoundWave::Sine;
    // Seconds into the clip at which the layer starts, and how long it lasts.
    float start = 0.0f;
    float duration = 0.2f;
    float attack = 0.005f;
    float decayCurve = 1.0f;
    float release = 0.0f;
    // Hz at the start and the end (for noise it means nothing: noise has every frequency).
    Vector2 frequency{440.0f, 440.0f};
    // A wobble of the frequency: times per second, and semitones up and down.
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    SoundFilter filter = SoundFilter::None;
    // Hz at the start and the end; the filter's Q.
    Vector2 cutoff{1000.0f, 1000.0f};
    float resonance = 0.707f;
    float gain = 1.0f;

    void Fields(FieldVisitor& visitor);
};

// How to make a sound, so the game ships recipes rather than sound files: layers summed, then
// scaled so that the loudest sample is `peak` (0 leaves the level as it comes). Noise is drawn
// from the recipe's own seed, never from the game's shared generator.
//
// A loop (`loopLength` above 0) is exactly that long, and whatever its layers sound past its end
// is added back at its beginning, so that it plays round without a seam: a layer that fades out
// past the end over the same time another fades in at the start crosses over into it.
struct SoundRecipe {
    std::vector<SoundLayer> layers;
    float peak = 0.8f;
    int seed = 1;
    // Seconds; 0 for a sound that is not a loop.
    float loopLength = 0.0f;

    // The longest a layer lasts or starts after the clip's start, and a loop's longest.
    static constexpr float longestLayer = 30.0f;
    static constexpr float latestStart = 300.0f;

    static constexpr int sampleRate = 48000;

    void Fields(FieldVisitor& visitor);

    bool empty() const { return layers.empty(); }
    // Checks the values; false with the field and the reason in `problem`.
    bool Check(std::string& problem) const;
    // The mono samples at sampleRate, as long as the layer that ends last (or the loop).
    std::vector<float> Synthesize() const;
};

} // namespace Engine
