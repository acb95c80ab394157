#include "support/ChildProcess.h"
#include "support/ServicesTestSupport.h"

#include "engine/core/MessageText.h"
#include "engine/services/Preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Testing::LogCapture;
using Testing::StoppingFileSystem;
using Testing::TemporaryDataFolder;

class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() { Engine::Preferences::Unload(); }
    // Unload may write, so it must run before folder is destroyed, as a destructor body does.
    ~PreferencesTest() override { Engine::Preferences::Unload(); }

    // What a new launch reads.
    static void Relaunch() { Engine::Preferences::Unload(); }

    TemporaryDataFolder folder;
};

TEST_F(PreferencesTest, KeepIntegersAcrossLaunchesOnceFlushed) {
    EXPECT_EQ(Engine::Preferences::GetInt("signedIn", 7), 7);
    // Asking with a default gives the default back without storing it.
    EXPECT_FALSE(Engine::Preferences::HasKey("signedIn"));
    Engine::Preferences::SetInt("signedIn", 1);
    Engine::Preferences::SetInt("_soundEnabled", 0);
    Engine::Preferences::SetInt("a key with \"quotes\" and \n", -5);
    EXPECT_FALSE(folder.Exists("preferences.json")); // nothing written before a flush
    ASSERT_TRUE(Engine::Preferences::Flush());
    EXPECT_TRUE(folder.Exists("preferences.json"));
    EXPECT_FALSE(folder.Exists("preferences_temp.json"));

    Relaunch();
    EXPECT_EQ(Engine::Preferences::GetInt("signedIn", 0), 1);
    // Asked with a default of 1, so that a stored 0 cannot be mistaken for a missing key.
    EXPECT_EQ(Engine::Preferences::GetInt("_soundEnabled", 1), 0);
    EXPECT_EQ(Engine::Preferences::GetInt("a key with \"quotes\" and \n", 0), -5);
    EXPECT_EQ(Engine::Preferences::GetInt("SIGNEDIN", 3), 3); // keys are exact

    Engine::Preferences::DeleteKey("signedIn");
    Relaunch(); // a clean end of a launch flushes what is left
    EXPECT_FALSE(Engine::Preferences::HasKey("signedIn"));
    EXPECT_EQ(Engine::Preferences::GetInt("_soundEnabled", 1), 0);
}

TEST_F(PreferencesTest, AProgramThatExitsCleanlyWritesWhatItChanged) {
    Engine::Preferences::GetInt("signedIn", 0); // loaded before the child is made, as a running game's are
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Engine::Preferences::SetInt("signedIn", 1);
        Testing::ExitChild(0); // no Flush: the exit itself must write
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // True only for a normal exit, so a child killed by a signal fails here.
    ASSERT_TRUE(WIFEXITED(status));
    // The parent still holds what it loaded before the fork and would answer 0. It changed nothing
    // itself, so unloading does not overwrite the child's file.
    Relaunch();
    EXPECT_EQ(Engine::Preferences::GetInt("signedIn", 0), 1);
}

TEST_F(PreferencesTest, ADamagedFileReadsAsNoneWithOneLogLine) {
    const char* damaged[] = {
        "{\"signedIn\": 1",          // cut short
        "[1, 2]",                    // not an object
        "{\"signedIn\": \"yes\"}",   // not an integer
        "{\"signedIn\": 4294967296}", // out of range
        "{\"signedIn\": 18446744071562067968}", // past the signed 64-bit range: no wrapping
        "{\"signedIn\": -9223372036854775809}",
        "{\"signedIn\": 1.0}",
        "{\"signed\\nIn\": true}",    // the key's newline stays out of the log
        "\xff\xfe garbage",
    };
    for (const char* text : damaged) {
        folder.Write("preferences.json", text);
        Relaunch();
        LogCapture log;
        EXPECT_EQ(Engine::Preferences::GetInt("signedIn", 0), 0) << text;
        EXPECT_EQ(Engine::Preferences::GetInt("other", 2), 2) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_TRUE(Engine::MessageText::IsOneLine(log.lines()[0])) << log.lines()[0];
    }
    // Far too large to be preferences: not read at all (a sparse 64 GB file would cost 64 GB);
    // and a read that throws is caught.
    folder.Write("preferences.json", "{\"signedIn\": 1}");
    std::filesystem::resize_file(folder.File("preferences.json"), std::uintmax_t{64} << 30);
    for (const bool readsThrow : {false, true}) {
        StoppingFileSystem files;
        files.readsThrow = readsThrow;
        Relaunch();
        LogCapture log;
        EXPECT_EQ(Engine::Preferences::GetInt("signedIn", 0), 0);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].find("too large") != std::string::npos, !readsThrow) << log.lines()[0];
    }
    // The next flush replaces the damaged file with a good one.
    Engine::Preferences::SetInt("signedIn", 1);
    ASSERT_TRUE(Engine::Preferences::Flush());
    Relaunch();
    LogCapture log;
    EXPECT_EQ(Engine::Preferences::GetInt("signedIn", 0), 1);
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(PreferencesTest, AFailedFlushKeepsTheChangesForTheNextOne) {
    Engine::Preferences::SetInt("signedIn", 1);
    ASSERT_TRUE(Engine::Preferences::Flush());
    // From here memory holds 0 while the file still holds 1.
    Engine::Preferences::SetInt("signedIn", 0);
    {
        StoppingFileSystem files;
        // Not even the first file system step is allowed, so the flush must fail.
        files.stepsAllowed = 0;
        LogCapture log;
        EXPECT_FALSE(Engine::Preferences::Flush());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // The scope's end has lifted the limit. No value is set again, so success here must save the
    // change kept from the failed flush.
    EXPECT_TRUE(Engine::Preferences::Flush());
    Relaunch();
    // Both the old file and the default would give 1; only the saved change gives 0.
    EXPECT_EQ(Engine::Preferences::GetInt("signedIn", 1), 0);
}

} // namespace
