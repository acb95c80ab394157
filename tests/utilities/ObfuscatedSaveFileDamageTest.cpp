// Damaged save files: every one loads as an empty store, with the loader's log line, without a
// crash and without allocating for counts or lengths the file cannot hold.
#include "support/ServicesTestSupport.h"

#include "engine/core/Random.h"
#include "utilities/ObfuscatedSaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Testing::LogCapture;
using Testing::TemporaryDataFolder;
using Utilities::ObfuscatedSaveFile;

constexpr int best = 4321;

// The 127-byte file of one integer: 16 bytes of header, then two entries of a length byte, 32 key
// digits and a 4-byte value, the string count and the digest.
constexpr std::size_t firstKeyText = 17;
constexpr std::size_t secondKeyText = 17 + 37;
constexpr std::size_t keyTextLength = 32;

bool InKeyText(std::size_t at) {
    return (at >= firstKeyText && at < firstKeyText + keyTextLength) ||
           (at >= secondKeyText && at < secondKeyText + keyTextLength);
}

class DamagedSaveFileTest : public ::testing::Test {
protected:
    DamagedSaveFileTest() {
        Engine::Random::Seed(3);
        ObfuscatedSaveFile file("GameSaveData");
        file.SetInt("highDistance", best);
        file.Save();
        valid = folder.Read("GameSaveData.dat");
    }

    // Loads `bytes` as the save file; the value read and the lines logged.
    std::pair<int, std::vector<std::string>> Load(const std::vector<std::uint8_t>& bytes) {
        folder.Write("GameSaveData.dat", bytes);
        LogCapture log;
        ObfuscatedSaveFile file("GameSaveData");
        return {file.GetInt("highDistance", -1), log.lines()};
    }

    std::string path() const { return folder.File("GameSaveData.dat"); }

    TemporaryDataFolder folder;
    std::vector<std::uint8_t> valid;
};

TEST_F(DamagedSaveFileTest, EveryTruncationLoadsEmptyWithTheReadFailure) {
    ASSERT_EQ(valid.size(), 127u);
    for (std::size_t length = 0; length < valid.size(); ++length) {
        const auto [value, log] = Load({valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length)});
        EXPECT_EQ(value, -1) << "cut at " << length;
        ASSERT_EQ(log.size(), 1u) << "cut at " << length;
        EXPECT_EQ(log[0].rfind("Corrupt File: " + path() + "\nMessage: ", 0), 0u) << log[0];
    }
    // Bytes after the digest are never read.
    std::vector<std::uint8_t> longer = valid;
    longer.insert(longer.end(), {1, 2, 3});
    EXPECT_EQ(Load(longer), (std::pair<int, std::vector<std::string>>{best, {}}));
}

TEST_F(DamagedSaveFileTest, EveryFlippedByteIsCaughtUnlessItOnlyRenamesAKey) {
    for (std::size_t at = 0; at < valid.size(); ++at) {
        for (std::uint8_t flip : {std::uint8_t{0x01}, std::uint8_t{0x80}}) {
            std::vector<std::uint8_t> damaged = valid;
            damaged[at] ^= flip;
            const auto [value, log] = Load(damaged);
            EXPECT_EQ(value, -1) << "byte " << at << " ^ " << int(flip);
            if (InKeyText(at)) {
                // Keys are not in the digest: the renamed entry simply no longer matches.
                EXPECT_TRUE(log.empty()) << "byte " << at;
            } else {
                ASSERT_EQ(log.size(), 1u) << "byte " << at << " ^ " << int(flip);
                const bool digestMismatch = log[0] == "Corrupt file: " + path();
                const bool readFailure = log[0].rfind("Corrupt File: " + path() + "\nMessage: ", 0) == 0;
                EXPECT_TRUE(digestMismatch || readFailure) << "byte " << at << ": " << log[0];
            }
        }
    }
}

TEST_F(DamagedSaveFileTest, CountsAndLengthsAreBoundedByTheBytesLeft) {
    struct Case {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"negative integer count", 12, {0xFF, 0xFF, 0xFF, 0xFF}, "the integer count is negative"},
        {"huge integer count", 12, {0xFF, 0xFF, 0xFF, 0x7F}, "the integer count is larger than the file"},
        {"huge key length", 16, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}, "the file ends early"},
        {"six-byte length", 16, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, "a string length is malformed"},
        {"length past 2^31", 16, {0x80, 0x80, 0x80, 0x80, 0x08}, "a string length is malformed"},
        {"negative string count", 90, {0xFF, 0xFF, 0xFF, 0xFF}, "the string count is negative"},
        {"huge string count", 90, {0x00, 0x00, 0x00, 0x40}, "the string count is larger than the file"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> damaged = valid;
        std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(c.at));
        const auto [value, log] = Load(damaged);
        EXPECT_EQ(value, -1) << c.what;
        ASSERT_EQ(log.size(), 1u) << c.what;
        EXPECT_EQ(log[0], "Corrupt File: " + path() + "\nMessage: " + c.message) << c.what;
    }
}

TEST_F(DamagedSaveFileTest, ARepeatedKeyOrAnUnreadableFileLoadsEmpty) {
    std::vector<std::uint8_t> repeated = valid;
    std::copy(valid.begin() + firstKeyText, valid.begin() + firstKeyText + keyTextLength,
              repeated.begin() + secondKeyText);
    const auto [value, log] = Load(repeated);
    EXPECT_EQ(value, -1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Corrupt File: " + path() + "\nMessage: a key repeats");

    // A folder where the file should be cannot be read as one.
    std::filesystem::remove(path());
    std::filesystem::create_directory(path());
    LogCapture folderLog;
    ObfuscatedSaveFile file("GameSaveData");
    EXPECT_EQ(file.GetInt("highDistance", -1), -1);
    ASSERT_EQ(folderLog.lines().size(), 1u);
    EXPECT_EQ(folderLog.lines()[0].rfind("Corrupt File: " + path() + "\nMessage: ", 0), 0u);
}

// A file far larger than a save file is damaged: it is not read (a sparse 64 GB file would cost
// 64 GB), and a read that throws is caught like any other failure. Either way the game starts
// with an empty store and the next save replaces the file.
TEST_F(DamagedSaveFileTest, AHugeFileOrAReadThatThrowsLoadsEmpty) {
    std::filesystem::resize_file(path(), std::uintmax_t{64} << 30);
    {
        LogCapture log;
        ObfuscatedSaveFile file("GameSaveData");
        EXPECT_EQ(file.GetInt("highDistance", -1), -1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("Corrupt File: " + path() + "\nMessage: too large: ", 0), 0u) << log.lines()[0];
        file.SetInt("highDistance", 12);
        file.Save();
    }
    EXPECT_EQ(std::filesystem::file_size(path()), valid.size());
    EXPECT_EQ(ObfuscatedSaveFile("GameSaveData").GetInt("highDistance", -1), 12);

    Testing::StoppingFileSystem throwing;
    throwing.readsThrow = true;
    LogCapture log;
    ObfuscatedSaveFile file("GameSaveData");
    EXPECT_EQ(file.GetInt("highDistance", -1), -1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Corrupt File: " + path() + "\nMessage: ", 0), 0u);
}

// The fuzzer's corpus (scripts/fuzz) replayed through the loader: none may crash.
TEST_F(DamagedSaveFileTest, TheFuzzCorpusLoadsWithoutACrash) {
    const std::filesystem::path corpus = std::filesystem::path(CHUTE_TEST_DIR) / "fuzz" / "corpus" / "save_file";
    ASSERT_TRUE(std::filesystem::is_directory(corpus));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::filesystem::copy_file(entry.path(), path(), std::filesystem::copy_options::overwrite_existing);
        LogCapture log;
        ObfuscatedSaveFile file("GameSaveData");
        file.GetInt("highDistance", 0);
        EXPECT_LE(log.lines().size(), 1u) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

} // namespace
