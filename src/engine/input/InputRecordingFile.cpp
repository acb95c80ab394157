/*
 * Turns an InputRecording into the bytes of a replay file and back, and moves those bytes to and
 * from disk. Encode writes header, frames and inputs in one fixed order and seals them with an
 * MD5. Decode walks the same order, so a change on one side needs the same change on the other. It
 * settles the magic, version, checksum and total size before it makes the frames and inputs, then
 * checks their values one by one. Read and Write add the file handling and put the path before the
 * problem.
 */
#include "engine/input/InputRecordingFile.h"

#include "engine/core/ByteReader.h"
#include "engine/core/ByteWriter.h"
#include "engine/services/FileSystem.h"
#include "engine/services/Md5.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace Engine {
namespace {

constexpr std::uint8_t magic[8] = {'C', 'H', 'U', 'T', 'E', 'R', 'E', 'P'};
constexpr std::size_t checksumSize = 16;
// A frame's F64, U32 and U8 as Encode writes them, 13 bytes. Decode works out the expected file
// size from this, so it has to change together with the frame loops.
constexpr std::size_t frameSize = 8 + 4 + 1;
constexpr std::uint8_t pausedFlag = 1u;
// The type byte and three 32-bit words, 13 bytes. Each type fills all three words, so the inputs'
// total size follows from their count alone.
constexpr std::size_t inputSize = 1 + 3 * 4;
// The largest screen side a recording may hold, in pixels.
constexpr int maxScreenSide = 1 << 16;

// The header up to the counts; false when the bytes end first.
struct Header {
    // Stays 0 until ReadHeader has read it, which is how Decode tells a version that was read from
    // one the bytes never reached.
    std::uint32_t formatVersion = 0;
    InputRecording::GameVersion gameVersion{};
    std::uint32_t seed = 0;
    std::string scene;
    std::vector<std::pair<std::string, int>> preferences;
    std::vector<std::pair<std::string, int>> launch;
    TimeReading clock;
    // Both counts are only the file's claim until Decode has matched them against its size.
    std::uint32_t frameCount = 0;
    std::uint32_t inputCount = 0;
};

// A count and the named values after it (the preferences, the launch's values).
bool ReadNamedValues(ByteReader& reader, std::vector<std::pair<std::string, int>>& values, std::string_view noun,
                     std::string& problem) {
    if (!reader.Has(2)) {
        problem = InputRecordingFile::truncated;
        return false;
    }
    const std::size_t count = reader.U16();
    // Checked before the loop, so a damaged count such as 60000 is refused instead of being
    // followed; 256 still passes.
    if (count > InputRecordingFile::maxPreferences) {
        problem = "damaged (" + std::to_string(count) + " " + std::string(noun) + "s)";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!reader.Has(2)) {
            problem = InputRecordingFile::truncated;
            return false;
        }
        const std::size_t keyLength = reader.U16();
        if (keyLength == 0 || keyLength > InputRecordingFile::maxPreferenceKeyLength) {
            problem = "damaged (a " + std::string(noun) + " key of " + std::to_string(keyLength) + " bytes)";
            return false;
        }
        // Covers the key and the four bytes of its value together, so neither read below can run
        // past the end.
        if (!reader.Has(keyLength + 4)) {
            problem = InputRecordingFile::truncated;
            return false;
        }
        // Taken in a statement of its own: the order in which a call's arguments are evaluated is
        // unspecified, and the key has to leave the reader before the value.
        const auto key = reader.Bytes(keyLength);
        values.emplace_back(std::string(key.begin(), key.end()), reader.I32());
    }
    return true;
}

// Keys past the bounds are not the game's; they are left out rather than written unreadable.
void WriteNamedValues(ByteWriter& writer, const std::vector<std::pair<std::string, int>>& values) {
    // The count goes in front of the values, so the values to keep are picked first. The pointers
    // refer into `values`, which outlives them here. Of 300 acceptable keys the first 256 are
    // kept.
    std::vector<const std::pair<std::string, int>*> kept;
    for (const auto& value : values) {
        if (!value.first.empty() && value.first.size() <= InputRecordingFile::maxPreferenceKeyLength &&
            kept.size() < InputRecordingFile::maxPreferences) {
            kept.push_back(&value);
        }
    }
    writer.U16(static_cast<std::uint16_t>(kept.size()));
    for (const auto* value : kept) {
        writer.U16(static_cast<std::uint16_t>(value->first.size()));
        writer.Bytes({reinterpret_cast<const std::uint8_t*>(value->first.data()), value->first.size()});
        writer.I32(value->second);
    }
}

// Shared by the recorded frames and the starting clock. Both ends are allowed: 0.0 and 1.0 pass,
// while 1.5, a negative length and NaN do not.
bool FiniteFrameTime(double deltaTime) {
    return std::isfinite(deltaTime) && deltaTime >= 0.0 && deltaTime <= InputRecordingFile::maxFrameTime;
}

// The frame count is stored as 64 unsigned bits, so one with its top bit set arrives here negative
// and is refused by the lower bound.
bool SoundClock(const TimeReading& clock) {
    return std::isfinite(clock.time) && clock.time >= 0.0 && clock.time <= InputRecordingFile::maxStartTime &&
           FiniteFrameTime(clock.deltaTime) && clock.frameCount >= 0 && clock.frameCount <= InputRecordingFile::maxStartFrame;
}

bool ReadHeader(ByteReader& reader, Header& header, std::string& problem) {
    // Steps over the magic, which Decode has already compared; Decode also makes sure that at
    // least 12 bytes are there before it calls this.
    reader.Bytes(sizeof magic);
    // The fixed part up to and including the scene's length: 4 + 16 + 4 + 2 = 26 bytes.
    if (!reader.Has(4 + header.gameVersion.size() + 4 + 2)) {
        problem = InputRecordingFile::truncated;
        return false;
    }
    header.formatVersion = reader.U32();
    const auto version = reader.Bytes(header.gameVersion.size());
    std::copy(version.begin(), version.end(), header.gameVersion.begin());
    header.seed = reader.U32();
    const std::size_t sceneLength = reader.U16();
    if (sceneLength > InputRecordingFile::maxSceneLength) {
        problem = "damaged (a scene name of " + std::to_string(sceneLength) + " bytes)";
        return false;
    }
    // The 2 extra bytes are the preference count that follows the scene name.
    if (!reader.Has(sceneLength + 2)) {
        problem = InputRecordingFile::truncated;
        return false;
    }
    const auto scene = reader.Bytes(sceneLength);
    header.scene.assign(scene.begin(), scene.end());
    if (!ReadNamedValues(reader, header.preferences, "preference", problem) ||
        !ReadNamedValues(reader, header.launch, "launch value", problem)) {
        return false;
    }
    // The clock's three 8-byte fields and the two 4-byte counts, 32 bytes in all.
    if (!reader.Has(3 * 8 + 8)) {
        problem = InputRecordingFile::truncated;
        return false;
    }
    header.clock.time = reader.F64();
    header.clock.deltaTime = reader.F64();
    header.clock.frameCount = static_cast<long long>(reader.U64());
    if (!SoundClock(header.clock)) {
        problem = "damaged (a clock the game cannot have run)";
        return false;
    }
    if (!reader.Has(8)) {
        problem = InputRecordingFile::truncated;
        return false;
    }
    header.frameCount = reader.U32();
    header.inputCount = reader.U32();
    return true;
}

// Reads without asking for the bytes first: Decode has already matched the file's size to its
// counts, at 13 bytes an input. After a false return the reader may stand inside an input, so the
// caller has to stop there.
bool ReadInput(ByteReader& reader, RecordedInput& input) {
    const std::uint8_t type = reader.U8();
    // Tested before the cast, so the switch only sees declared types. Screen has to stay the last
    // enumerator for this bound to hold.
    if (type > static_cast<std::uint8_t>(RecordedInput::Type::Screen)) {
        return false;
    }
    input.type = static_cast<RecordedInput::Type>(type);
    switch (input.type) {
    case RecordedInput::Type::Press:
    case RecordedInput::Type::Drag:
    case RecordedInput::Type::Release: {
        input.pointerId = reader.I32();
        // Named locals fix the order of the two reads; as arguments of one call they could be
        // evaluated y first.
        const float x = reader.F32();
        const float y = reader.F32();
        input.position = Vector2(x, y);
        return std::isfinite(x) && std::isfinite(y);
    }
    case RecordedInput::Type::Keys: {
        input.keys.down = reader.U32();
        input.keys.pressed = reader.U32();
        // The filler word that brings Keys up to three words. It has to be 0, as WriteInput leaves
        // it.
        const std::uint32_t unused = reader.U32();
        return ((input.keys.down | input.keys.pressed) & ~Keyboard::allKeys) == 0u && unused == 0u;
    }
    case RecordedInput::Type::Screen:
        input.width = reader.I32();
        input.height = reader.I32();
        input.dpi = reader.F32();
        return input.width >= 0 && input.width <= maxScreenSide && input.height >= 0 &&
               input.height <= maxScreenSide && std::isfinite(input.dpi);
    }
    return false;
}

// The counterpart of ReadInput: each branch writes exactly three 32-bit words in the order they
// are read back.
void WriteInput(ByteWriter& writer, const RecordedInput& input) {
    writer.U8(static_cast<std::uint8_t>(input.type));
    switch (input.type) {
    case RecordedInput::Type::Press:
    case RecordedInput::Type::Drag:
    case RecordedInput::Type::Release:
        writer.I32(input.pointerId);
        writer.F32(input.position.x);
        writer.F32(input.position.y);
        return;
    case RecordedInput::Type::Keys:
        writer.U32(input.keys.down);
        writer.U32(input.keys.pressed);
        writer.U32(0);
        return;
    case RecordedInput::Type::Screen:
        writer.I32(input.width);
        writer.I32(input.height);
        writer.F32(input.dpi);
        return;
    }
}

} // namespace

std::vector<std::uint8_t> InputRecordingFile::Encode(const InputRecording& recording) {
    std::vector<std::uint8_t> bytes;
    // A longer name is cut to its first 1024 bytes, which keeps the length within its U16 and
    // within what ReadHeader accepts.
    const std::size_t sceneLength = std::min(recording.scene.size(), maxSceneLength);
    // Only a reservation to spare regrowth; the named values are not counted in it and the vector
    // grows for them.
    bytes.reserve(sizeof magic + 4 + recording.gameVersion.size() + 4 + 2 + sceneLength + 3 * 8 + 8 +
                  recording.frames.size() * frameSize + recording.inputs.size() * inputSize + checksumSize);
    ByteWriter writer(bytes);
    writer.Bytes(magic);
    writer.U32(formatVersion);
    writer.Bytes(recording.gameVersion);
    writer.U32(recording.seed);
    writer.U16(static_cast<std::uint16_t>(sceneLength));
    writer.Bytes({reinterpret_cast<const std::uint8_t*>(recording.scene.data()), sceneLength});
    WriteNamedValues(writer, recording.preferences);
    WriteNamedValues(writer, recording.launch);
    writer.F64(recording.clock.time);
    writer.F64(recording.clock.deltaTime);
    writer.U64(static_cast<std::uint64_t>(recording.clock.frameCount));
    writer.U32(static_cast<std::uint32_t>(recording.frames.size()));
    writer.U32(static_cast<std::uint32_t>(recording.inputs.size()));
    for (const RecordedFrame& frame : recording.frames) {
        writer.F64(frame.deltaTime);
        writer.U32(frame.inputCount);
        writer.U8(frame.paused ? pausedFlag : 0u);
    }
    for (const RecordedInput& input : recording.inputs) {
        WriteInput(writer, input);
    }
    // Hashed before the checksum is appended, so it covers everything in front of itself, as
    // Decode recomputes it.
    const Md5::Digest checksum = Md5::Hash(bytes);
    writer.Bytes(checksum);
    return bytes;
}

bool InputRecordingFile::Decode(std::span<const std::uint8_t> bytes, InputRecording& recording, std::string& problem) {
    // Compares only as many bytes as there are, so a file cut inside the magic, such as "CHU",
    // goes on to be called truncated, while an empty one is not a replay.
    if (bytes.empty() || std::memcmp(bytes.data(), magic, std::min(bytes.size(), sizeof magic)) != 0) {
        problem = notAReplay;
        return false;
    }
    if (bytes.size() > maxFileSize) {
        problem = "too large to be a replay";
        return false;
    }
    if (bytes.size() < sizeof magic + 4) {
        problem = truncated;
        return false;
    }
    ByteReader reader(bytes);
    Header header;
    if (!ReadHeader(reader, header, problem)) {
        // A header cut short of its counts is a truncated file of any version; one that is whole
        // but of another format version cannot be read any further.
        if (header.formatVersion != 0 && header.formatVersion != formatVersion) {
            // Replaces the problem ReadHeader gave: another version may lay its header out
            // differently, so what looked like damage says nothing.
            problem = anotherVersion;
        }
        return false;
    }
    if (header.formatVersion != formatVersion) {
        problem = anotherVersion;
        return false;
    }
    // Summed in 64 bits, as two 32-bit counts times 13 can pass 32 bits. With no names or values
    // the header takes 70 bytes, so 2 frames and 3 inputs give 70 + 26 + 39 + 16 = 151.
    const std::uint64_t expected = static_cast<std::uint64_t>(bytes.size() - reader.remaining()) +
                                   std::uint64_t{header.frameCount} * frameSize +
                                   std::uint64_t{header.inputCount} * inputSize + checksumSize;
    const Md5::Digest checksum = bytes.size() >= checksumSize ? Md5::Hash(bytes.first(bytes.size() - checksumSize)) : Md5::Digest{};
    if (bytes.size() < checksumSize || std::memcmp(checksum.data(), bytes.data() + bytes.size() - checksumSize, checksumSize) != 0) {
        // A cut file fails the checksum too, so the size picks the phrase: where 151 bytes are
        // expected, 120 are truncated and 151 with a changed byte are a mismatch.
        problem = expected > bytes.size() ? truncated : checksumMismatch;
        return false;
    }
    if (expected != bytes.size()) {
        problem = "damaged (its counts do not match its size)";
        return false;
    }

    // Filled apart from the caller's recording, which is replaced only after the last check has
    // passed.
    InputRecording read;
    read.gameVersion = header.gameVersion;
    read.seed = header.seed;
    read.scene = std::move(header.scene);
    read.preferences = std::move(header.preferences);
    read.launch = std::move(header.launch);
    read.clock = header.clock;
    // The counts match the bytes that are there, so what is made here is bounded by the file.
    read.frames.resize(header.frameCount);
    read.inputs.resize(header.inputCount);
    // 64 bits wide so the sum cannot wrap: two frames claiming 2^31 inputs each would add up to 0
    // in 32 bits.
    std::uint64_t inputsOfFrames = 0;
    for (RecordedFrame& frame : read.frames) {
        frame.deltaTime = reader.F64();
        frame.inputCount = reader.U32();
        const std::uint8_t flags = reader.U8();
        frame.paused = (flags & pausedFlag) != 0u;
        inputsOfFrames += frame.inputCount;
        // Flag bits other than the paused one are refused, not ignored.
        if (!FiniteFrameTime(frame.deltaTime) || (flags & ~pausedFlag) != 0u) {
            problem = "damaged (a frame the game cannot have run)";
            return false;
        }
    }
    // Inputs carry no frame number; the frames' counts alone share them out, so they have to use
    // up the list exactly.
    if (inputsOfFrames != header.inputCount) {
        problem = "damaged (its frames do not add up to its inputs)";
        return false;
    }
    for (RecordedInput& input : read.inputs) {
        if (!ReadInput(reader, input)) {
            problem = "damaged (an input the game cannot have recorded)";
            return false;
        }
    }
    recording = std::move(read);
    return true;
}

bool InputRecordingFile::Read(const std::string& path, InputRecording& recording, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code failure;
    // The error_code overload reports a failure through the status instead of throwing.
    const fs::file_status status = fs::status(path, failure);
    if (!fs::exists(status)) {
        error = path + ": there is no such file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        error = path + ": not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be opened";
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, failure);
    if (failure || size > maxFileSize) {
        error = path + ": too large to be a replay";
        return false;
    }
    // Never more than the bound, even when the file grows while it is read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The buffer is one byte longer than the file, so a normal read meets the end and sets eofbit
    // and failbit; only badbit means a real error.
    if (file.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    // For a measured size of 100 the buffer holds 101, and a 101st byte shows that the file grew.
    // A file that shrank goes on to Decode with the bytes it had.
    if (bytes.size() > size) {
        error = path + ": changed while it was read";
        return false;
    }
    std::string problem;
    if (!Decode(bytes, recording, problem)) {
        error = path + ": " + problem;
        return false;
    }
    return true;
}

bool InputRecordingFile::Write(const std::string& path, const InputRecording& recording, std::string& error) {
    // Encoded in full before the disk is touched.
    const std::vector<std::uint8_t> bytes = Encode(recording);
    std::string problem;
    if (!FileSystem::Local().ReplaceFile(path, path + ".part", bytes, problem)) {
        error = path + ": cannot be written (" + problem + ")";
        return false;
    }
    return true;
}

} // namespace Engine
