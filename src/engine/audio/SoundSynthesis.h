#pragma once

#include "engine/audio/SoundRecipe.h"

#include <cstddef>
#include <vector>

namespace Engine {

// Makes a recipe's samples, all at once (SoundRecipe::Synthesize) or a piece at a time where a
// long song cannot be made on a thread of its own: whole layers, as many as a budget of samples
// allows each time.
class SoundSynthesis {
public:
    explicit SoundSynthesis(SoundRecipe recipe);

    // Renders whole layers until about `samples` samples were made; true once all are.
    bool Advance(std::size_t samples);
    bool done() const { return _nextLayer >= _recipe.layers.size(); }
    // The finished samples (what is left made first): the loop wrapped, scaled to the peak.
    std::vector<float> Take();

private:
    SoundRecipe _recipe;
    std::vector<float> _samples;
    std::size_t _nextLayer = 0;
};

} // namespace Engine
