#pragma once

#include "game/results/GhostRun.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// The ghost of the best run on a chute, one file per chute in the data folder
// ("ghost-<seed>.dat"), little-endian throughout:
//
//   magic "CHUTEGHO" | format version u32 | game version 16 bytes | seed u32 | distance i32
//   | sample count u32 | samples: time f32, position 3 x f32, rotation x, y, z, w f32
//   | MD5 of everything before it, 16 bytes
//
// 32 bytes a sample at 10 a second: a five-minute run takes about 94 KB, and no file is larger
// than maxFileSize. A ghost is a path along one chute as one version of the game lays it, so a
// file of another version or another chute is refused, as is one that is damaged. Writing goes
// through a temporary file renamed over the old one, so a process stopped at any moment leaves
// the old ghost or the new one.
class GhostFile {
public:
    using GameVersion = std::array<std::uint8_t, 16>;

    static constexpr std::uint32_t formatVersion = 1;
    static constexpr std::size_t sampleSize = 32;
    static constexpr std::size_t headerSize = 8 + 4 + 16 + 4 + 4 + 4;
    static constexpr std::size_t maxFileSize = headerSize + GhostRun::maxSamples * sampleSize + 16;

    // The refusals.
    static constexpr std::string_view notAGhost = "not a ghost of this game";
    static constexpr std::string_view anotherVersion = "recorded by another version of the game";
    static constexpr std::string_view anotherChute = "the ghost of another chute";
    static constexpr std::string_view truncated = "damaged (truncated)";
    static constexpr std::string_view checksumMismatch = "damaged (checksum mismatch)";

    // The version the files are written with and must be read with: what lays the same chute
    // differently (the content, the simulation code) changes it. The program gives a source,
    // asked once when a ghost is first read or written; without one every file has version 0.
    static void SetGameVersionSource(std::function<GameVersion()> source);
    static const GameVersion& gameVersion();

    static std::string PathOf(std::uint32_t seed);

    static std::vector<std::uint8_t> Encode(const GhostRun& ghost);
    // False with one phrase in `problem` when the bytes are not a whole, sound ghost of this
    // version for the chute of `seed`; `ghost` is then left as it was.
    static bool Decode(std::span<const std::uint8_t> bytes, std::uint32_t seed, GhostRun& ghost, std::string& problem);

    // The kept ghost of the chute of `seed`. False when there is none (`problem` empty) or it is
    // refused (`problem` says why, after the file's path).
    static bool Read(std::uint32_t seed, GhostRun& ghost, std::string& problem);
    // Replaces the kept ghost of its chute; false with one line when it cannot be written (the
    // old ghost is then kept).
    static bool Write(const GhostRun& ghost, std::string& error);

private:
    static inline std::function<GameVersion()> _versionSource;
    static inline GameVersion _version{};
    static inline bool _versionKnown = false;
};

} // namespace Game
