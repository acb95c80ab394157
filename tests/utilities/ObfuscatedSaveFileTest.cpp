#include "support/ServicesTestSupport.h"

#include "engine/core/Random.h"
#include "engine/services/UtcClock.h"
#include "utilities/ObfuscatedSaveFile.h"
#include "utilities/TextDigest.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

using Testing::LogCapture;
using Testing::StoppingFileSystem;
using Testing::TemporaryDataFolder;
using Utilities::ObfuscatedSaveFile;

// Wider than 32 bits, so both halves of the time in the file header carry something.
constexpr std::int64_t fixedTicks = 639'000'000'000'000'000;

// The random state and the clock source are static and shared by all tests. Each test gets a fresh
// fixture that seeds and sets them, and the destructor clears the clock source so the fixed time
// does not outlast the test.
class ObfuscatedSaveFileTest : public ::testing::Test {
protected:
    ObfuscatedSaveFileTest() {
        Engine::Random::Seed(11);
        Engine::UtcClock::SetSource([] { return fixedTicks; });
    }
    ~ObfuscatedSaveFileTest() override { Engine::UtcClock::SetSource(nullptr); }

    std::vector<std::uint8_t> SavedBytes() const { return folder.Read("GameSaveData.dat"); }

    TemporaryDataFolder folder;
};

// Lowest byte first: 1234 is written as D2 04 00 00. Callers cast negative values to unsigned,
// which keeps their bits.
void PutInt32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A digest takes 33 bytes this way: the length 32, then its characters.
void PutText(std::vector<std::uint8_t>& bytes, const std::string& text) {
    bytes.push_back(static_cast<std::uint8_t>(text.size())); // short texts: one length byte
    bytes.insert(bytes.end(), text.begin(), text.end());
}

TEST_F(ObfuscatedSaveFileTest, OneIntegerMakesTheDocumented127ByteFile) {
    Engine::Random::Seed(5);
    const std::int32_t mask = Engine::Random::Range(0, ObfuscatedSaveFile::maskLimit);
    // Seeding again replays the draw above, so SetInt gets the mask already computed. This holds
    // only while the store draws nothing else before it.
    Engine::Random::Seed(5);
    {
        ObfuscatedSaveFile file("GameSaveData");
        file.SetInt("highDistance", 1234);
        file.Save();
    }
    const std::int32_t masked = 1234 ^ mask;
    std::vector<std::uint8_t> expected;
    PutInt32(expected, 0); // version
    PutInt32(expected, static_cast<std::uint32_t>(fixedTicks & 0xFFFFFFFF));
    PutInt32(expected, static_cast<std::uint32_t>(fixedTicks >> 32));
    // One SetInt makes two entries: the masked value under the key's hash, and the mask under the
    // hash of the key with "~m" added. XOR of the two gives back 1234.
    PutInt32(expected, 2);
    PutText(expected, Utilities::TextDigest::GetHash("highDistance"));
    PutInt32(expected, static_cast<std::uint32_t>(masked));
    PutText(expected, Utilities::TextDigest::GetHash(std::string("highDistance") + "~m"));
    PutInt32(expected, static_cast<std::uint32_t>(mask));
    PutInt32(expected, 0); // no strings
    // The digest covers the decimal texts of version, time and integers, joined in file order
    // without separators. Key hashes are not part of it.
    PutText(expected, Utilities::TextDigest::GetHash("0" + std::to_string(fixedTicks) + std::to_string(masked) +
                                                     std::to_string(mask)));
    // 16 for the header, 37 for each of the two entries, 4 for the string count and 33 for the
    // digest.
    EXPECT_EQ(expected.size(), 127u);
    EXPECT_EQ(SavedBytes(), expected);

    ObfuscatedSaveFile reloaded("GameSaveData");
    EXPECT_EQ(reloaded.GetInt("highDistance", 0), 1234);
}

TEST_F(ObfuscatedSaveFileTest, KeysAreHashesAndEveryStoreDrawsANewMask) {
    ObfuscatedSaveFile file("GameSaveData");
    EXPECT_EQ(Utilities::TextDigest::GetHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    file.SetInt("highDistance", 77);
    file.Save();
    const std::vector<std::uint8_t> first = SavedBytes();
    // Setting 77 again directly would count as unchanged and draw no mask. The detour over 78
    // forces a new one while ending at the same value.
    file.SetInt("highDistance", 78);
    file.SetInt("highDistance", 77);
    file.Save();
    const std::vector<std::uint8_t> second = SavedBytes();
    ASSERT_EQ(first.size(), second.size());
    // Value and clock are the same in both files, so the new mask is what makes them differ.
    EXPECT_NE(first, second);
    const std::string text(second.begin(), second.end());
    EXPECT_EQ(text.find("highDistance"), std::string::npos);
    EXPECT_EQ(ObfuscatedSaveFile("GameSaveData").GetInt("highDistance", 0), 77);
}

TEST_F(ObfuscatedSaveFileTest, EveryTypeRoundTripsBitForBit) {
    // A signalling NaN: passing it through float arithmetic could set its quiet bit and change the
    // pattern. It is compared as bits below because a NaN never equals itself.
    const float nanWithPayload = std::bit_cast<float>(0x7FA12345u);
    // The low half is 0x80000000. Joining the halves with that one sign-extended would wipe out
    // the high half's 1.
    const std::int64_t lowTopBitSet = (std::int64_t{1} << 32) + (std::int64_t{1} << 31);
    {
        ObfuscatedSaveFile file("GameSaveData");
        file.SetLong("long", lowTopBitSet);
        file.SetLong("negative", -3);
        file.SetLong("extreme", std::numeric_limits<std::int64_t>::min());
        file.SetFloat("nan", nanWithPayload);
        file.SetFloat("negativeZero", -0.0f);
        file.SetUInt("uint", 0xFFFFFFF0u);
        file.SetBool("bool", true);
        file.SetInt("two", 2);
        // The literal is cut at its \0 when it becomes a string, so "inside" never reaches the
        // store and the expected text ends after "and ".
        file.SetString("text", "plain text, \xc3\xa9 and \0 inside");
        file.SetString("a", "lower");
        file.SetString("A", "upper");
        file.SetDateTime("when", Utilities::DateTime{fixedTicks});
        file.Save();
    }
    ObfuscatedSaveFile file("GameSaveData");
    EXPECT_EQ(file.GetLong("long", 0), lowTopBitSet);
    EXPECT_EQ(file.GetLong("negative", 0), -3);
    EXPECT_EQ(file.GetLong("extreme", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(file.GetFloat("nan", 0.0f)), 0x7FA12345u);
    // -0.0f compares equal to 0.0f, so only the sign bit can show that it survived.
    EXPECT_TRUE(std::signbit(file.GetFloat("negativeZero", 1.0f)));
    EXPECT_EQ(file.GetUInt("uint", 0), 0xFFFFFFF0u);
    EXPECT_TRUE(file.GetBool("bool", false));
    EXPECT_FALSE(file.GetBool("two", true)); // only exactly 1 reads true
    EXPECT_EQ(file.GetString("text", ""), "plain text, \xc3\xa9 and ");
    EXPECT_EQ(file.GetString("a", ""), "lower");
    EXPECT_EQ(file.GetString("A", ""), "upper");
    EXPECT_EQ(file.GetDateTime("when", {}), Utilities::DateTime{fixedTicks});
}

TEST_F(ObfuscatedSaveFileTest, DefaultsAreCachedAndUnchangedSetsCostNothing) {
    ObfuscatedSaveFile file("GameSaveData");
    EXPECT_EQ(file.GetInt("k", 5), 5);
    EXPECT_EQ(file.GetInt("k", 7), 5); // the first answer is kept
    EXPECT_EQ(std::bit_cast<std::uint32_t>(file.GetFloat("f", std::bit_cast<float>(0x7FC00001u))), 0x7FC00001u);
    EXPECT_EQ(file.GetLong("l", -9), -9); // both halves fall back to the default's halves
    EXPECT_EQ(file.GetDateTime("d", Utilities::DateTime{99}), Utilities::DateTime{99});
    file.SetLong("zero", 0);
    // A stored zero counts as no date, so the default is returned although the key exists.
    EXPECT_EQ(file.GetDateTime("zero", Utilities::DateTime{99}), Utilities::DateTime{99});

    ObfuscatedSaveFile fresh("Other");
    // This caches 5 as the answer for "k", which makes the SetInt below an unchanged set: no draw,
    // no dirty flag and no file, even after Save.
    fresh.GetInt("k", 5);
    const std::uint32_t randomBefore = Engine::Random::state().x;
    fresh.SetInt("k", 5);
    EXPECT_EQ(Engine::Random::state().x, randomBefore); // no mask drawn
    EXPECT_FALSE(fresh.dirty());
    fresh.Save();
    EXPECT_FALSE(folder.Exists("Other.dat"));
}

TEST_F(ObfuscatedSaveFileTest, OnlyASaveWithChangesTouchesTheDisk) {
    StoppingFileSystem files;
    ObfuscatedSaveFile file("GameSaveData");
    EXPECT_EQ(file.GetInt("highDistance", 0), 0);
    file.Save();
    // Loading and reading count no steps, and neither does a save without changes.
    EXPECT_EQ(files.stepsTaken, 0);
    EXPECT_FALSE(folder.Exists("GameSaveData.dat"));
    file.SetInt("highDistance", 10);
    file.Save();
    const int stepsOfOneSave = files.stepsTaken;
    EXPECT_GT(stepsOfOneSave, 0);
    file.Save();
    file.SetInt("highDistance", 10);
    file.Save();
    EXPECT_EQ(files.stepsTaken, stepsOfOneSave);
}

TEST_F(ObfuscatedSaveFileTest, ATemporaryFileLeftBehindIsNeverRead) {
    {
        ObfuscatedSaveFile file("Elsewhere");
        file.SetInt("highDistance", 500);
        file.Save();
    }
    // A complete, valid file, but under the temporary name.
    std::filesystem::rename(folder.path() / "Elsewhere.dat", folder.path() / "GameSaveData_temp.dat");
    // The store must ignore the leftover and answer 0, not 500. Its own save then goes through the
    // same temporary name and leaves nothing there.
    ObfuscatedSaveFile file("GameSaveData");
    EXPECT_EQ(file.GetInt("highDistance", 0), 0);
    file.SetInt("highDistance", 20);
    file.Save();
    EXPECT_FALSE(folder.Exists("GameSaveData_temp.dat"));
    EXPECT_EQ(ObfuscatedSaveFile("GameSaveData").GetInt("highDistance", 0), 20);
}

TEST_F(ObfuscatedSaveFileTest, ASaveStoppedAtAnyStepLeavesTheOldOrTheNewBest) {
    {
        ObfuscatedSaveFile file("GameSaveData");
        file.SetInt("highDistance", 100);
        file.Save();
    }
    // Each round allows one more disk step, until a save completes. The old best is read again
    // each time, because a save that threw may still have put its new file in place.
    for (int steps = 0;; ++steps) {
        const int old = ObfuscatedSaveFile("GameSaveData").GetInt("highDistance", -1);
        const int best = old + 1;
        bool saved = true;
        {
            // Scoped to this block, so that the step limit is gone before the check below loads
            // the file.
            StoppingFileSystem files;
            files.stepsAllowed = steps;
            ObfuscatedSaveFile file("GameSaveData");
            file.SetInt("highDistance", best);
            try {
                file.Save();
            } catch (const std::runtime_error&) {
                saved = false;
                EXPECT_TRUE(file.dirty()); // the change waits for a save that can write
            }
        }
        LogCapture log;
        const int onDisk = ObfuscatedSaveFile("GameSaveData").GetInt("highDistance", -1);
        EXPECT_TRUE(onDisk == old || onDisk == best) << "stopped after " << steps << " steps: " << onDisk;
        // The streamed message is evaluated only when the check fails, so lines()[0] is not
        // reached with an empty log.
        EXPECT_EQ(log.lines().size(), 0u) << "stopped after " << steps << " steps: " << log.lines()[0];
        if (saved) {
            EXPECT_EQ(onDisk, best);
            break;
        }
        // Ends the test if saves keep failing, since the loop has no bound of its own.
        ASSERT_LT(steps, 20);
    }
}

TEST_F(ObfuscatedSaveFileTest, AFailedSaveIsReportedAndTheNextSaveThatCanWriteStoresTheChange) {
    ObfuscatedSaveFile file("GameSaveData");
    file.SetInt("highDistance", 300);
    {
        StoppingFileSystem files;
        files.stepsAllowed = 1; // the temporary file is made, its write fails (a full disk)
        // Later steps work again, which lets the failed save remove its temporary file, as checked
        // below.
        files.failOnlyOnce = true;
        EXPECT_THROW(file.Save(), std::runtime_error);
    }
    EXPECT_FALSE(folder.Exists("GameSaveData.dat"));
    EXPECT_FALSE(folder.Exists("GameSaveData_temp.dat"));
    EXPECT_TRUE(file.dirty());
    // No new SetInt is needed: the store kept the change and its dirty flag through the failed
    // save.
    file.Save();
    EXPECT_FALSE(file.dirty());
    EXPECT_EQ(ObfuscatedSaveFile("GameSaveData").GetInt("highDistance", 0), 300);
}

} // namespace
