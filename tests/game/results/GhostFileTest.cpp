// The ghost file: a write stopped at any step keeps the old ghost or the new one, and a file that
// is damaged, of another version or of another chute is refused with one phrase.
#include "support/ServicesTestSupport.h"
#include "game/results/SmallGhost.h"

#include "engine/math/Quaternion.h"
#include "engine/services/Md5.h"
#include "game/results/GhostFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <span>

namespace {

using Game::GhostFile;
using Game::GhostRun;

// The chute shared by the ghosts here. Reading asks for this seed, and another one is refused.
constexpr std::uint32_t seed = 3;

GhostRun SmallGhost(int distance, float step) {
    return GhostTesting::SmallGhost(seed, distance, step);
}

// Tries a write stopped after 0, 1, 2 and more file steps until the new ghost is read back. At
// each stop the file must hold one of the two ghosts complete, never a mixture or nothing.
TEST(GhostFile, AWriteStoppedAtAnyStepLeavesTheOldGhostOrTheNewOneWhole) {
    Testing::TemporaryDataFolder folder;
    const GhostRun older = SmallGhost(120, 10.0f);
    const GhostRun newer = SmallGhost(240, 20.0f);
    std::string error;
    ASSERT_TRUE(GhostFile::Write(older, error)) << error;
    bool sawOld = false;
    bool sawNew = false;
    for (int steps = 0; !sawNew; ++steps) {
        // Bounds the loop, so a write that never succeeds fails the test and does not hang it.
        ASSERT_LT(steps, 32) << "the write never finished";
        // Puts the old ghost back, so that each round starts from the same file whatever the last
        // one left.
        ASSERT_TRUE(GhostFile::Write(older, error)) << error;
        {
            // Every step after `steps` fails, as if the process had been killed there.
            Testing::StoppingFileSystem stopping;
            stopping.stepsAllowed = steps;
            // The failing write leaves half its bytes behind, which is harsher than leaving none:
            // a ghost written in place would be found torn.
            stopping.failedWritesWriteHalf = true;
            // The result is ignored, because most rounds are meant to fail. What counts is what
            // can be read afterwards.
            GhostFile::Write(newer, error);
        }
        GhostRun read;
        std::string problem;
        // Read once the stopping file system is gone, as the next launch would find the file.
        ASSERT_TRUE(GhostFile::Read(seed, read, problem)) << "stopped after " << steps << " steps: " << problem;
        ASSERT_TRUE(read == older || read == newer) << "stopped after " << steps << " steps";
        // Once the new ghost is in place, it stays there at every later stop.
        ASSERT_FALSE(sawNew && read == older);
        sawOld |= read == older;
        sawNew |= read == newer;
    }
    // Guards the test itself: at least one stop must have come before the new ghost replaced the
    // old.
    EXPECT_TRUE(sawOld);
}

// The bytes with their checksum made anew after a change, as a careless editor would leave them.
std::vector<std::uint8_t> Resealed(std::vector<std::uint8_t> bytes, std::size_t at, std::vector<std::uint8_t> with) {
    // The vector is a copy, so the caller's good bytes stay as they were. The new bytes overwrite
    // and never insert, so at plus their count must not pass the end.
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    // The last 16 bytes hold the MD5 of everything before them. Renewing it lets a changed file
    // pass the checksum and reach the check that the case is about.
    const Engine::Md5::Digest digest = Engine::Md5::Hash(std::span(bytes).first(bytes.size() - 16));
    std::copy(digest.begin(), digest.end(), bytes.end() - 16);
    return bytes;
}

// Lowest byte first, as the file stores it: 2.0f has the bits 0x40000000 and gives 00 00 00 40.
std::vector<std::uint8_t> FloatBytes(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
            static_cast<std::uint8_t>(bits >> 24)};
}

// Each case damages a good file in one way and expects the matching phrase. The phrases also pin
// the order of the checks where a file is wrong in more than one way.
TEST(GhostFile, ADamagedOrForeignGhostIsRefusedWithOnePhrase) {
    const GhostRun ghost = SmallGhost(300, 12.0f);
    const std::vector<std::uint8_t> good = GhostFile::Encode(ghost);
    ASSERT_EQ(good.size(), GhostFile::headerSize + ghost.samples.size() * GhostFile::sampleSize + 16);
    // The offsets follow the header: 8 bytes that mark the kind of file, 4 of format, 16 of game
    // version, then the seed at 28, the distance at 32 and the count at 36.
    constexpr std::size_t seedAt = 8 + 4 + 16;
    constexpr std::size_t countAt = seedAt + 8;
    constexpr std::size_t samplesAt = GhostFile::headerSize;
    // Within a sample the time comes first, the position at 4 and the rotation at 16. The second
    // sample is used because its time can be compared with the one before it.
    const std::size_t second = samplesAt + GhostFile::sampleSize;
    std::vector<std::uint8_t> flipped = good;
    // One bit changes and the checksum is left alone, so the checksum has to catch it.
    flipped[good.size() / 2] ^= 0x10u;
    std::vector<std::uint8_t> otherFormat = good;
    // Not resealed, yet the expected phrase is about the version: the format must be checked
    // before the checksum.
    otherFormat[8] = 2;
    // One byte over the limit, with a true mark in front, so that it is refused for its size and
    // not as another kind of file.
    std::vector<std::uint8_t> oversized(GhostFile::maxFileSize + 1, 0);
    std::copy(good.begin(), good.begin() + 8, oversized.begin());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint32_t seed;
        std::string_view problem;
    };
    // The count case writes 41 where the file holds 40 samples, and four 0xFF bytes make the
    // distance -1.
    const Case cases[] = {
        {"empty", {}, seed, GhostFile::notAGhost},
        {"another kind of file", std::vector<std::uint8_t>(good.size(), 'x'), seed, GhostFile::notAGhost},
        {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), seed, GhostFile::truncated},
        {"cut in the samples", std::vector<std::uint8_t>(good.begin(), good.end() - 40), seed, GhostFile::checksumMismatch},
        {"a byte flipped", flipped, seed, GhostFile::checksumMismatch},
        {"another format", otherFormat, seed, GhostFile::anotherVersion},
        {"another game version", Resealed(good, 12, {0xFFu}), seed, GhostFile::anotherVersion},
        {"another chute's ghost", good, seed + 1, GhostFile::anotherChute},
        {"more samples than it holds", Resealed(good, countAt, {41}), seed, "damaged (its count does not match its size)"},
        {"a negative distance", Resealed(good, seedAt + 4, {0xFFu, 0xFFu, 0xFFu, 0xFFu}), seed, "damaged (a negative distance)"},
        {"a position that is not a number", Resealed(good, second + 4, FloatBytes(std::nanf(""))), seed,
         "damaged (a pose the game cannot have recorded)"},
        {"a rotation that is no rotation", Resealed(good, second + 16, FloatBytes(2.0f)), seed,
         "damaged (a pose the game cannot have recorded)"},
        {"time going back", Resealed(good, second, FloatBytes(-0.5f)), seed, "damaged (a pose the game cannot have recorded)"},
        {"larger than any ghost", oversized, seed, "too large to be a ghost"},
    };
    for (const Case& c : cases) {
        // Starts from a filled ghost, so a decoder that cleared or partly filled its output before
        // refusing would be noticed.
        GhostRun read = SmallGhost(1, 1.0f);
        const GhostRun before = read;
        std::string problem;
        EXPECT_FALSE(GhostFile::Decode(c.bytes, c.seed, read, problem)) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
        EXPECT_EQ(read, before) << c.name << ": a refused file changed the ghost";
    }
    // The untouched bytes decode to an equal ghost, so the refusals above come from the changes
    // and not from the file they started with.
    GhostRun read;
    std::string problem;
    ASSERT_TRUE(GhostFile::Decode(good, seed, read, problem)) << problem;
    EXPECT_EQ(read, ghost);
}

} // namespace
