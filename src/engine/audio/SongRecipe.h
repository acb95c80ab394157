#pragma once

#include "engine/audio/SoundRecipe.h"

#include <string>
#include <vector>

namespace Engine {

class FieldVisitor;

// An instrument: the layer every note it plays starts from. A note keeps the layer's wave,
// envelope, filter and gain; it lasts the steps it is held for plus the layer's `duration` (its
// tail); and its frequency sweeps from the note's own by the layer's ratio of `frequency.y` to
// `frequency.x` (equal values: a steady note). A hit ("x", for drums) plays the layer's own
// frequencies.
struct SongInstrument {
    std::string name;
    SoundLayer sound;

    void Fields(FieldVisitor& visitor);
};

// A pattern of steps for one instrument, written as words apart by spaces, one a step: a note
// ("C3", "F#4", "Bb2": A4 is 440 Hz), "x" for a hit, "-" to hold the note before for another
// step, "." for a rest.
struct SongPattern {
    std::string name;
    std::string instrument;
    std::string steps;

    void Fields(FieldVisitor& visitor);
};

// Patterns played together `repeat` times; the section lasts as long as its longest pattern,
// and the shorter ones play round within it.
struct SongSection {
    std::vector<std::string> patterns;
    int repeat = 1;

    void Fields(FieldVisitor& visitor);
};

// Music made as the sound effects are, from our own recipe: instruments, patterns of their
// notes, and the sections those patterns play in one after another. It makes a SoundRecipe whose
// layers are the notes, a loop as long as all the sections together (the tails of the last
// notes sound again at its beginning).
//
//   "song": { "tempo": 120, "stepsPerBeat": 4, "instruments": [ { "name": "bass", "sound": {...} } ],
//             "patterns": [ { "name": "walk", "instrument": "bass", "steps": "C2 - . G1 ..." } ],
//             "sections": [ { "patterns": ["walk"], "repeat": 4 } ] }
struct SongRecipe {
    // Beats a minute, and steps a beat.
    float tempo = 120.0f;
    int stepsPerBeat = 4;
    std::vector<SongInstrument> instruments;
    std::vector<SongPattern> patterns;
    std::vector<SongSection> sections;
    float peak = 0.8f;
    int seed = 1;

    void Fields(FieldVisitor& visitor);

    bool empty() const { return sections.empty(); }
    float stepSeconds() const { return 60.0f / (tempo * static_cast<float>(stepsPerBeat)); }
    // The recipe of the whole song; false with the reason in `problem` for a name that names
    // nothing, a word that is no note, or values out of range.
    bool MakeRecipe(SoundRecipe& recipe, std::string& problem) const;
};

} // namespace Engine
