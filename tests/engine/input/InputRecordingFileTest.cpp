/*
 * Writes input recordings to bytes and to disk, reads them back, and checks that damaged ones are
 * refused with a fixed phrase. Sample supplies a recording with known field sizes, from which the
 * refusal test computes byte offsets to cut, flip or overwrite. Resealed renews the checksum after
 * such a change, so that the checks behind it are reached. The last test goes through real files,
 * where the path is put in front of the phrase.
 */
#include "engine/input/InputRecordingFile.h"
#include "engine/services/Md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using Engine::InputRecording;
using Engine::InputRecordingFile;
using Engine::RecordedInput;

RecordedInput Pointer(RecordedInput::Type type, int id, float x, float y) {
    RecordedInput input;
    input.type = type;
    input.pointerId = id;
    input.position = {x, y};
    return input;
}

// Two frames' worth of every kind of input, frame lengths that no decimal round trip keeps.
InputRecording Sample() {
    InputRecording recording;
    // Sixteen different bytes, so a swapped or dropped one would show in the comparison.
    recording.gameVersion = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    recording.seed = 0xDEADBEEFu;
    recording.scene = "Game";
    recording.preferences = {{"_soundEnabled", 0}, {"_steeringSensitivityPercent", -150}};
    recording.launch = {{"daily", 1}};
    // Thirds and sixtieths have no finite binary form, so the values come back equal only if their
    // exact bits are stored.
    recording.clock = {1234.0 / 3.0, 1.0 / 60.0, 24681};
    RecordedInput screen;
    screen.type = RecordedInput::Type::Screen;
    screen.width = 720;
    screen.height = 1280;
    screen.dpi = 96.5f;
    RecordedInput keys;
    keys.type = RecordedInput::Type::Keys;
    keys.keys = {0b101u, 0b001u};
    recording.inputs = {screen, keys, Pointer(RecordedInput::Type::Press, 7, 360.25f, 640.0f),
                        Pointer(RecordedInput::Type::Drag, 7, 361.0f / 3.0f, -2.5f),
                        Pointer(RecordedInput::Type::Release, 1, 0.1f, 1e-30f)};
    // Each frame holds its length, its number of inputs and a flag. The numbers must add up to the
    // size of the input list: 3 + 0 + 2 = 5.
    recording.frames = {{1.0 / 60.0, 3, false}, {0.0, 0, true}, {0.1 / 3.0, 2, false}};
    return recording;
}

TEST(InputRecordingFile, ARecordingComesBackAsItWasWritten) {
    const InputRecording written = Sample();
    InputRecording read;
    std::string problem;
    ASSERT_TRUE(InputRecordingFile::Decode(InputRecordingFile::Encode(written), read, problem)) << problem;
    EXPECT_EQ(read, written);

    // An empty session is a recording too.
    InputRecording empty;
    // The target still holds the full sample, so equality with an empty recording shows that
    // decoding replaces old contents and does not add to them.
    ASSERT_TRUE(InputRecordingFile::Decode(InputRecordingFile::Encode(empty), read, problem)) << problem;
    EXPECT_EQ(read, empty);
}

// A byte of the file changed to another value, the checksum at its end set right again: what a
// writer of another version, or someone crafting a file, could hand the reader.
std::vector<std::uint8_t> Resealed(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
    // The bytes were passed by value, so the caller's good file stays intact for the next case.
    // The position must lie before the last 16 bytes, since those are overwritten with the new
    // digest.
    bytes[at] = value;
    const auto body = std::span<const std::uint8_t>(bytes).first(bytes.size() - 16);
    const auto digest = Engine::Md5::Hash(body);
    std::copy(digest.begin(), digest.end(), bytes.end() - 16);
    return bytes;
}

TEST(InputRecordingFile, AFileThatIsNotAWholeRecordingOfThisFormatIsRefusedWithOnePhrase) {
    const std::vector<std::uint8_t> good = InputRecordingFile::Encode(Sample());
    // Where the fields lie: magic 8, format version 4, game version 16, seed 4, scene 2 + 4,
    // preferences 2 + (2 + 13 + 4) + (2 + 27 + 4), launch values 2 + (2 + 5 + 4), the clock 24, counts 8,
    // then three frames of 13 and five inputs of 13, then the checksum.
    constexpr std::size_t formatAt = 8;
    // 8 + 4 + 16 = 28. The seed takes four bytes, so the length of the scene name lies at 32 and
    // 33.
    constexpr std::size_t seedAt = 28;
    // 32 + 2 + 4 = 38. Numbers are stored low byte first, so a case that overwrites the second
    // byte of a two-byte number changes its high half: the count 2 becomes 0x1002, or 4098, and
    // the key length 13 becomes 0x010D, or 269.
    constexpr std::size_t preferencesAt = 38;
    // 38 + 67 = 105. The entries 19, 33 and 11 depend on the key lengths in Sample, so renaming a
    // key there moves this offset and those after it.
    constexpr std::size_t clockAt = preferencesAt + 2 + 19 + 33 + 2 + 11;
    // 129. Byte 3 is the highest of the frame count, so 0x7F there turns 3 frames into 2130706435,
    // far more than the file has room for.
    constexpr std::size_t frameCountAt = clockAt + 24;
    // 137. A frame is eight bytes of length, four of input count and one flag, so offset 7 is the
    // top byte of the length, 8 the lowest of the count and 12 the flag.
    constexpr std::size_t framesAt = frameCountAt + 8;
    // 137 + 39 = 176. An input starts with one byte for its kind, followed by 12 bytes of data.
    constexpr std::size_t inputsAt = framesAt + 3 * 13;
    auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)); };
    // Flipping a bit changes the byte whatever it held, while the checksum stays as it was.
    auto flipped = [&](std::size_t at) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] ^= 0x10u;
        return bytes;
    };
    std::vector<std::uint8_t> longer = good;
    // One extra byte shifts the last sixteen, so they no longer match the digest of what comes
    // before them.
    longer.push_back(0);

    // The resealed cases change one field each. In the clock, 0xC0 in the top byte sets the sign,
    // so the time turns from about 411 to -411, and 0x7F makes a length enormous but still finite.
    // Changing the first frame's input count from 3 to 4 makes the sum 6 against 5 inputs. An
    // empty file is no replay at all, but one that stops within a correct magic counts as
    // truncated.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string problem;
    } cases[] = {
        {"empty", {}, "not a replay of this game"},
        {"another file", {'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "not a replay of this game"},
        {"magic only", cut(8), "damaged (truncated)"},
        {"half a magic", cut(5), "damaged (truncated)"},
        {"an older format version", Resealed(good, formatAt, 1), "recorded by another version of the game"},
        {"cut in the game version", cut(30), "damaged (truncated)"},
        {"cut in the header", cut(frameCountAt + 2), "damaged (truncated)"},
        {"cut in a preference", cut(preferencesAt + 9), "damaged (truncated)"},
        {"cut in the clock", cut(clockAt + 12), "damaged (truncated)"},
        {"cut in the frames", cut(framesAt + 14), "damaged (truncated)"},
        {"cut in the inputs", cut(inputsAt + 20), "damaged (truncated)"},
        {"cut in the checksum", cut(good.size() - 3), "damaged (truncated)"},
        {"a byte too many", longer, "damaged (checksum mismatch)"},
        {"flipped in the seed", flipped(seedAt), "damaged (checksum mismatch)"},
        {"flipped in a frame", flipped(framesAt + 13), "damaged (checksum mismatch)"},
        {"flipped in an input", flipped(inputsAt + 2 * 13 + 5), "damaged (checksum mismatch)"},
        {"flipped in the checksum", flipped(good.size() - 1), "damaged (checksum mismatch)"},
        // Sealed again, so only the reader's own checks stand between the file and the game.
        {"a frame count that is not there", Resealed(good, frameCountAt + 3, 0x7F),
         "damaged (its counts do not match its size)"},
        {"a scene name too long to be one", Resealed(good, seedAt + 5, 0xFF), "damaged (a scene name of 65284 bytes)"},
        {"more preferences than a game keeps", Resealed(good, preferencesAt + 1, 0x10), "damaged (4098 preferences)"},
        {"a preference key too long to be one", Resealed(good, preferencesAt + 3, 0x01),
         "damaged (a preference key of 269 bytes)"},
        {"a clock before the game's start", Resealed(good, clockAt + 7, 0xC0), "damaged (a clock the game cannot have run)"},
        {"a clock's frame of a thousand years", Resealed(good, clockAt + 15, 0x7F),
         "damaged (a clock the game cannot have run)"},
        {"a clock's frame count past any launch", Resealed(good, clockAt + 23, 0x01),
         "damaged (a clock the game cannot have run)"},
        {"a frame of a thousand years", Resealed(good, framesAt + 7, 0x7F), "damaged (a frame the game cannot have run)"},
        {"a frame flag the game does not have", Resealed(good, framesAt + 12, 2), "damaged (a frame the game cannot have run)"},
        {"frames that do not add up", Resealed(good, framesAt + 8, 4), "damaged (its frames do not add up to its inputs)"},
        {"an input of no known kind", Resealed(good, inputsAt, 9), "damaged (an input the game cannot have recorded)"},
        {"a key the game does not have", Resealed(good, inputsAt + 13 + 3, 0x80),
         "damaged (an input the game cannot have recorded)"},
    };
    for (const auto& c : cases) {
        InputRecording read = Sample();
        // A value the sample does not have: if decoding stored the seed before it refused the
        // file, this 5 would be gone.
        read.seed = 5;
        std::string problem;
        EXPECT_FALSE(InputRecordingFile::Decode(c.bytes, read, problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
        EXPECT_EQ(read.seed, 5u) << c.what << ": a refused file changed the recording";
    }
}

TEST(InputRecordingFile, ReadingAFileNamesItInItsOneLine) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "chute-input-recording-test";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "run.chr").string();
    std::string error;
    ASSERT_TRUE(InputRecordingFile::Write(path, Sample(), error)) << error;
    // Once the write has succeeded, no partial file may be left beside the recording.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    InputRecording read;
    ASSERT_TRUE(InputRecordingFile::Read(path, read, error)) << error;
    EXPECT_EQ(read, Sample());

    // Losing a single byte at the end is enough for a refusal.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
    EXPECT_FALSE(InputRecordingFile::Read(path, read, error));
    EXPECT_EQ(error, path + ": damaged (truncated)");
    EXPECT_FALSE(InputRecordingFile::Read((folder / "none.chr").string(), read, error));
    EXPECT_EQ(error, (folder / "none.chr").string() + ": there is no such file");
    EXPECT_FALSE(InputRecordingFile::Read(folder.string(), read, error));
    EXPECT_EQ(error, folder.string() + ": not a file");
    // Larger than any recording could be: refused before a byte of it is read.
    {
        // Only empties the file. The scope closes the stream before the file is resized through
        // its path.
        std::ofstream big(path, std::ios::binary | std::ios::trunc);
    }
    // Growing the file fills it with zeros, which are no recording either. Getting the message
    // about size shows that this check comes before the one on the contents.
    std::filesystem::resize_file(path, InputRecordingFile::maxFileSize + 1);
    EXPECT_FALSE(InputRecordingFile::Read(path, read, error));
    EXPECT_EQ(error, path + ": too large to be a replay");
    std::filesystem::remove_all(folder);
}

} // namespace
