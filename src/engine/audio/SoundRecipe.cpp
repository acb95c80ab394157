/*
 * Names the fields and enum values of a recipe, checks its numbers and turns it into samples. The
 * two Fields methods hand each member to a visitor under a text key, and Check starts its messages
 * with those same keys. Synthesize copies the recipe into a SoundSynthesis, which does the
 * rendering.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/audio/SoundSynthesis.h"

#include "engine/content/EnumNames.h"
#include "engine/content/FieldVisitor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Engine {

// A new wave needs an entry here and a case in Wave in SoundSynthesis.cpp, whose default draws
// noise.
ENGINE_ENUM_NAMES(Engine::SoundWave, {{"Sine", Engine::SoundWave::Sine},
                                      {"Triangle", Engine::SoundWave::Triangle},
                                      {"Square", Engine::SoundWave::Square},
                                      {"Saw", Engine::SoundWave::Saw},
                                      {"Noise", Engine::SoundWave::Noise}});
ENGINE_ENUM_NAMES(Engine::SoundFilter, {{"None", Engine::SoundFilter::None},
                                        {"LowPass", Engine::SoundFilter::LowPass},
                                        {"HighPass", Engine::SoundFilter::HighPass},
                                        {"BandPass", Engine::SoundFilter::BandPass}});


void SoundLayer::Fields(FieldVisitor& visitor) {
    visitor("wave", wave);
    visitor("start", start);
    visitor("duration", duration);
    visitor("attack", attack);
    visitor("decayCurve", decayCurve);
    visitor("release", release);
    visitor("frequency", frequency);
    visitor("vibratoRate", vibratoRate);
    visitor("vibratoDepth", vibratoDepth);
    visitor("filter", filter);
    visitor("cutoff", cutoff);
    visitor("resonance", resonance);
    visitor("gain", gain);
}

void SoundRecipe::Fields(FieldVisitor& visitor) {
    visitor("layers", layers);
    visitor("peak", peak);
    visitor("seed", seed);
    visitor("loopLength", loopLength);
}

// Stops at the first bad value and writes `problem` only then, for example "layers[2].start: must
// be 0 to 300 seconds". A recipe without layers passes if its peak and loopLength do. The time
// limits also keep sample positions small: 330 seconds is 15,840,000 samples, well within an int.
bool SoundRecipe::Check(std::string& problem) const {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const SoundLayer& layer = layers[i];
        const std::string name = "layers[" + std::to_string(i) + "].";
        // Written so that NaN fails too.
        if (!(layer.duration > 0.0f && layer.duration <= longestLayer)) {
            problem = name + "duration: must be above 0 and at most 30 seconds";
        } else if (!(layer.start >= 0.0f && layer.start <= latestStart)) {
            problem = name + "start: must be 0 to 300 seconds";
        } else if (!(layer.frequency.x > 0.0f && layer.frequency.y > 0.0f)) {
            problem = name + "frequency: must be above 0 Hz";
        } else if (!(layer.cutoff.x > 0.0f && layer.cutoff.y > 0.0f)) {
            problem = name + "cutoff: must be above 0 Hz";
        } else if (!(layer.decayCurve >= 0.0f) || !(layer.attack >= 0.0f) || !(layer.release >= 0.0f) ||
                   !std::isfinite(layer.gain)) {
            problem = name + "attack, decayCurve, release and gain: must be numbers, the first three not negative";
        } else {
            // Only a layer that passed every test gets here; the failing branches drop through to
            // the return.
            continue;
        }
        return false;
    }
    if (!(peak >= 0.0f && peak <= 1.0f)) {
        problem = "peak: must be 0 to 1";
        return false;
    }
    if (!(loopLength >= 0.0f && loopLength <= latestStart)) {
        problem = "loopLength: must be 0 to 300 seconds";
        return false;
    }
    return true;
}

// Expects values that pass Check, since rendering takes buffer positions straight from start and
// duration.
std::vector<float> SoundRecipe::Synthesize() const {
    SoundSynthesis synthesis(*this);
    return synthesis.Take();
}

} // namespace Engine
