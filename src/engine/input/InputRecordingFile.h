#pragma once

#include "engine/input/InputRecording.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The replay file: an InputRecording in bytes, little-endian throughout.
//
//   magic "CHUTEREP" | format version u32 | game version 16 bytes | seed u32
//   | scene length u16, scene bytes | preference count u16, each: key length u16, key bytes,
//   value i32 | launch value count u16, each as a preference | clock: time f64, frame length f64,
//   frame count i64 | frame count u32 | input count u32
//   | frames: frame length f64, input count u32, flags u8 (1: paused)
//   | inputs: type u8, three 32-bit words (pointer id, x, y | keys held, keys pressed, 0
//             | width, height, density)
//   | MD5 of everything before it, 16 bytes
//
// Reading trusts nothing in the file: its size is bounded before it is read, every count is
// checked against the bytes that are there before anything is made from it, and every value
// against what the game could have recorded. A refusal is one phrase, and Read puts the file's
// name before it.
class InputRecordingFile {
public:
    static constexpr std::uint32_t formatVersion = 4;
    // Twelve hours of a finger dragging in every frame at 60 frames per second fit easily.
    static constexpr std::size_t maxFileSize = std::size_t{64} << 20;
    static constexpr std::size_t maxSceneLength = 1024;
    static constexpr std::size_t maxPreferences = 256;
    static constexpr std::size_t maxPreferenceKeyLength = 256;
    // The longest frame a recording may hold, in seconds (the desktop loop caps its frames far
    // below this).
    static constexpr double maxFrameTime = 1.0;
    // The latest clock a recording may start at, far past any launch (a century of game time, and
    // 2^40 frames).
    static constexpr double maxStartTime = 100.0 * 365.25 * 24.0 * 3600.0;
    static constexpr long long maxStartFrame = 1LL << 40;

    // The refusals.
    static constexpr std::string_view notAReplay = "not a replay of this game";
    static constexpr std::string_view anotherVersion = "recorded by another version of the game";
    static constexpr std::string_view truncated = "damaged (truncated)";
    static constexpr std::string_view checksumMismatch = "damaged (checksum mismatch)";

    static std::vector<std::uint8_t> Encode(const InputRecording& recording);
    // False with one phrase in `problem` when the bytes are not a whole, sound recording of this
    // format; the recording is then left as it was.
    static bool Decode(std::span<const std::uint8_t> bytes, InputRecording& recording, std::string& problem);

    // False with one line "<path>: <problem>" when the file cannot be read or is refused.
    static bool Read(const std::string& path, InputRecording& recording, std::string& error);
    // Writes the whole file (through a temporary file beside it, renamed over the old one) or
    // leaves what was at `path` as it was; false with one line.
    static bool Write(const std::string& path, const InputRecording& recording, std::string& error);
};

} // namespace Engine
