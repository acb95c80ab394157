/*
 * Reduces a set of played runs to a few figures and prints them as aligned text. Each measured
 * quantity is copied out of the runs, sorted and read at its quartiles, while obstacle counts are
 * pooled over fixed stretches of distance. Summarising and printing are separate: the print
 * functions only format what they are handed, so a summary has to be built before it is printed.
 * Nothing is kept between calls.
 */
#include "app/chute/PlayStatsSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace Chute {
namespace {

// The value at fraction p of the sorted values, between the two nearest ranks.
float Quantile(const std::vector<float>& sorted, float p) {
    // The list must not be empty, since size() - 1 would wrap around; SpreadOf returns before that
    // can happen. With four values and p = 0.25 the rank is 0.75, so the result lies three
    // quarters of the way from the first value to the second.
    const float rank = p * static_cast<float>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // Held to the last index: with a single value below is 0 and above would otherwise be 1, past
    // the end.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const float t = rank - static_cast<float>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * t;
}

// `read` picks one float out of a run. An empty set needs no check here, as SpreadOf turns it into
// zeros.
template <class Read> Spread SpreadOfRuns(std::span<const PlayedRun> runs, Read read) {
    std::vector<float> values;
    values.reserve(runs.size());
    for (const PlayedRun& run : runs) {
        values.push_back(read(run));
    }
    return SpreadOf(values);
}

// `format` must hold exactly one floating-point conversion, because it is applied to each of the
// five figures by itself. The finished texts are then put together, so one call can choose its own
// number of decimals.
void PrintSpread(std::ostream& out, const char* name, const Spread& spread, const char* format, const char* unit) {
    char line[256];
    char median[32];
    char lower[32];
    char upper[32];
    char min[32];
    char max[32];
    std::snprintf(median, sizeof median, format, spread.median);
    std::snprintf(lower, sizeof lower, format, spread.lowerQuartile);
    std::snprintf(upper, sizeof upper, format, spread.upperQuartile);
    std::snprintf(min, sizeof min, format, spread.min);
    std::snprintf(max, sizeof max, format, spread.max);
    std::snprintf(line, sizeof line, "%-12s median %s%s, quartiles %s-%s%s, range %s-%s%s\n", name, median, unit, lower,
                  upper, unit, min, max, unit);
    out << line;
}

} // namespace

Spread SpreadOf(std::span<const float> values) {
    if (values.empty()) {
        return {};
    }
    // Sorted in a copy, because the span is read-only and the caller's order stays as it was.
    std::vector<float> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    return {Quantile(sorted, 0.5f), Quantile(sorted, 0.25f), Quantile(sorted, 0.75f), sorted.front(), sorted.back()};
}

PlayStatsSummary Summarise(std::span<const PlayedRun> runs) {
    PlayStatsSummary summary;
    summary.runs = static_cast<int>(runs.size());
    summary.distance = SpreadOfRuns(runs, [](const PlayedRun& run) { return run.distance; });
    summary.time = SpreadOfRuns(runs, [](const PlayedRun& run) { return run.time; });
    // Taken as a float so that a median can fall between two counts: 2 and 3 give 2.5, which is
    // why the summary prints this row with one decimal.
    summary.checkpoints = SpreadOfRuns(runs, [](const PlayedRun& run) { return static_cast<float>(run.checkpoints); });
    for (const PlayedRun& run : runs) {
        // The cause is used directly as an index, so every DeathCause value has to stay below the
        // four slots of `ends`.
        ++summary.ends[static_cast<std::size_t>(run.end)];
    }
    // A band counts for the runs that rode to its end: a run that died halfway through saw
    // obstacles laid beyond the place it died, but not the whole band.
    const auto perBand = static_cast<int>(densityBandLength / 100.0f);
    // There is no upper limit in the loop head; the first band that no run completed ends it.
    // Stopping there loses nothing, since a run that completed a later band also meets both
    // conditions for every earlier one.
    for (int band = 0;; ++band) {
        BandDensity density;
        density.from = static_cast<float>(band) * densityBandLength;
        density.to = density.from + densityBandLength;
        int obstacles = 0;
        for (const PlayedRun& run : runs) {
            const auto first = static_cast<std::size_t>(band * perBand);
            // A run of 1200 m with 12 entries counts for 0-500 m (entries 0-4) and 500-1000 m
            // (entries 5-9), but not for the third band, which needs 1500 m. The size condition
            // keeps the loop below inside the vector, and the negated comparison also leaves out a
            // distance that is not a number.
            if (!(run.distance >= density.to) || first + static_cast<std::size_t>(perBand) > run.obstaclesPerHundredMetres.size()) {
                continue;
            }
            ++density.runs;
            for (std::size_t i = first; i < first + static_cast<std::size_t>(perBand); ++i) {
                obstacles += run.obstaclesPerHundredMetres[i];
            }
        }
        if (density.runs == 0) {
            break;
        }
        // The divisor is the number of 100 m pieces pooled, not the number of runs: two runs with
        // 12 and 18 obstacles in a 500 m band give 30 / 10 = 3.0.
        density.obstaclesPerHundredMetres =
            static_cast<float>(obstacles) / static_cast<float>(density.runs * perBand);
        summary.density.push_back(density);
    }
    return summary;
}

void PrintRunHeader(std::ostream& out) {
    out << " seed  distance      time  checkpoints  holes  pickups  end\n";
}

void PrintRun(std::ostream& out, const PlayedRun& run) {
    char line[160];
    // The widths match the titles in PrintRunHeader, so a change to one needs the same change in
    // the other. They are minimum widths: a longer number pushes the rest of its row to the right.
    std::snprintf(line, sizeof line, "%5u  %6.0f m  %6.1f s  %11d  %5d  %7d  %s\n", static_cast<unsigned>(run.seed),
                  static_cast<double>(run.distance), static_cast<double>(run.time), run.checkpoints, run.holes,
                  run.pickups, run.end == Game::DeathCause::None ? "still riding" : Game::DeathCauseName(run.end));
    out << line;
}

void PrintSummary(std::ostream& out, const PlayStatsSummary& summary) {
    PrintSpread(out, "distance", summary.distance, "%.0f", " m");
    PrintSpread(out, "time", summary.time, "%.1f", " s");
    PrintSpread(out, "checkpoints", summary.checkpoints, "%.1f", "");
    out << "ends         ";
    // None is left out of this list because it is printed last under its own wording, which also
    // closes the comma-separated line.
    constexpr Game::DeathCause causes[] = {Game::DeathCause::Pressure, Game::DeathCause::OpenSide, Game::DeathCause::Fall};
    for (const Game::DeathCause cause : causes) {
        out << Game::DeathCauseName(cause) << ' ' << summary.ends[static_cast<std::size_t>(cause)] << ", ";
    }
    out << "still riding " << summary.ends[static_cast<std::size_t>(Game::DeathCause::None)] << '\n';
    out << "obstacles per 100 m, over the runs that rode the whole stretch:\n";
    if (summary.density.empty()) {
        out << "  (no run rode " << densityBandLength << " m)\n";
    }
    for (const BandDensity& band : summary.density) {
        char line[96];
        std::snprintf(line, sizeof line, "  %5.0f-%-5.0f m  %5.2f  (%d run%s)\n", static_cast<double>(band.from),
                      static_cast<double>(band.to), static_cast<double>(band.obstaclesPerHundredMetres), band.runs,
                      band.runs == 1 ? "" : "s");
        out << line;
    }
}

} // namespace Chute
