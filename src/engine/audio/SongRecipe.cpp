/*
 * Turns a song written as text patterns into a flat SoundRecipe with one layer per note or hit.
 * MakeRecipe first resolves every pattern's instrument and checks its words, then walks the
 * sections in order, placing notes on a common grid of steps. The running count of steps gives
 * each section its start and, at the end, the loop its length.
 */
#include "engine/audio/SongRecipe.h"

#include "engine/content/FieldVisitor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace Engine {
namespace {

// A note's frequency in Hz ("A4" is 440), or none for a word that is not a note.
std::optional<float> NoteFrequency(const std::string& word) {
    static constexpr int semitoneOf[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') {
        return std::nullopt;
    }
    int semitone = semitoneOf[word[0] - 'A'];
    std::size_t at = 1;
    if (word[at] == '#' || word[at] == 'b') {
        // A flat or sharp may leave the 0 to 11 range, which the sum below absorbs: "Cb4" gives
        // -1, ten semitones under A4, the same pitch as "B3".
        semitone += word[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one character must remain, an octave from 0 to 8. The length is tested first, so
    // "C#" is refused before its missing digit is read.
    if (at + 1 != word.size() || word[at] < '0' || word[at] > '8') {
        return std::nullopt;
    }
    const int octave = word[at] - '0';
    // "C3" gives 0 - 9 - 12 = -21 semitones, about 130.8 Hz.
    const int fromA4 = semitone - 9 + 12 * (octave - 4);
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

} // namespace

void SongInstrument::Fields(FieldVisitor& visitor) {
    visitor("name", name);
    visitor("sound", sound);
}

void SongPattern::Fields(FieldVisitor& visitor) {
    visitor("name", name);
    visitor("instrument", instrument);
    visitor("steps", steps);
}

void SongSection::Fields(FieldVisitor& visitor) {
    visitor("patterns", patterns);
    visitor("repeat", repeat);
}

void SongRecipe::Fields(FieldVisitor& visitor) {
    visitor("tempo", tempo);
    visitor("stepsPerBeat", stepsPerBeat);
    visitor("instruments", instruments);
    visitor("patterns", patterns);
    visitor("sections", sections);
    visitor("peak", peak);
    visitor("seed", seed);
}

bool SongRecipe::MakeRecipe(SoundRecipe& recipe, std::string& problem) const {
    // Written as a negated range so that a NaN tempo is refused as well.
    if (!(tempo >= 20.0f && tempo <= 400.0f) || stepsPerBeat < 1 || stepsPerBeat > 16) {
        problem = "song: tempo must be 20 to 400 beats a minute and stepsPerBeat 1 to 16";
        return false;
    }
    // Each pattern's words, and its instrument.
    struct Written {
        const SongPattern* pattern;
        const SongInstrument* instrument;
        std::vector<std::string> words;
    };
    std::vector<Written> written;
    for (const SongPattern& pattern : patterns) {
        // With two instruments of the same name, the first one is used.
        const auto instrument = std::find_if(instruments.begin(), instruments.end(),
                                             [&](const SongInstrument& i) { return i.name == pattern.instrument; });
        if (instrument == instruments.end()) {
            problem = "song: pattern \"" + pattern.name + "\" plays an instrument there is none of: \"" +
                      pattern.instrument + "\"";
            return false;
        }
        written.push_back({&pattern, &*instrument, Words(pattern.steps)});
        for (const std::string& word : written.back().words) {
            // Patterns that no section plays are checked too. This is what lets the note loop
            // below dereference NoteFrequency without testing it.
            if (word != "." && word != "-" && word != "x" && !NoteFrequency(word)) {
                problem = "song: pattern \"" + pattern.name + "\" has \"" + word + "\", which is no note, hit, hold or rest";
                return false;
            }
        }
    }
    const double step = stepSeconds();
    // From here the caller's recipe is overwritten, so a failure in a section leaves it partly
    // filled.
    recipe = SoundRecipe{};
    recipe.peak = peak;
    recipe.seed = seed;
    int sectionStart = 0;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const SongSection& section = sections[s];
        std::vector<const Written*> playing;
        std::size_t length = 0;
        for (const std::string& name : section.patterns) {
            const auto found =
                std::find_if(written.begin(), written.end(), [&](const Written& w) { return w.pattern->name == name; });
            if (found == written.end() || found->words.empty()) {
                problem = "song: sections[" + std::to_string(s) + "] plays a pattern there is none of, or an empty one: \"" +
                          name + "\"";
                return false;
            }
            playing.push_back(&*found);
            length = std::max(length, found->words.size());
        }
        if (section.repeat < 1 || section.repeat > 256 || playing.empty()) {
            problem = "song: sections[" + std::to_string(s) + "] must play a pattern 1 to 256 times";
            return false;
        }
        // Patterns of 16 and 6 steps repeated twice give 32 steps. The shorter one runs straight
        // through them by its modulo and does not restart at step 16.
        const int sectionSteps = static_cast<int>(length) * section.repeat;
        for (const Written* pattern : playing) {
            const std::size_t count = pattern->words.size();
            for (int i = 0; i < sectionSteps; ++i) {
                const std::string& word = pattern->words[static_cast<std::size_t>(i) % count];
                // A hold was already counted by the note before it; one with no note before it in
                // the section stays silent.
                if (word == "." || word == "-") {
                    continue;
                }
                int held = 1;
                // The search wraps round the pattern's end, so a leading "-" lengthens the last
                // note of the round before, but it stops at the section's end.
                while (i + held < sectionSteps && pattern->words[static_cast<std::size_t>(i + held) % count] == "-") {
                    ++held;
                }
                SoundLayer note = pattern->instrument->sound;
                // Each time is computed from the step number, so rounding does not build up along
                // the song. At 120 beats and 4 steps a beat a step is 0.125 s, and step 6 starts
                // at 0.75 s.
                note.start = static_cast<float>((sectionStart + i) * step);
                note.duration = static_cast<float>(held * step) + pattern->instrument->sound.duration;
                if (word != "x") {
                    const float hertz = *NoteFrequency(word);
                    // A layer going from 200 to 100 Hz has a ratio of 0.5, so A4 sweeps from 440
                    // to 220. The floor avoids dividing by zero.
                    const float sweep = note.frequency.y / std::max(note.frequency.x, 1e-3f);
                    note.frequency = Vector2(hertz, hertz * sweep);
                }
                // Layers are added pattern by pattern, so those of a section with several patterns
                // need not be in order of start.
                recipe.layers.push_back(note);
            }
        }
        sectionStart += sectionSteps;
    }
    // The length counts steps only; the tails of the last notes may reach beyond it.
    recipe.loopLength = static_cast<float>(sectionStart * step);
    return recipe.Check(problem);
}

} // namespace Engine
