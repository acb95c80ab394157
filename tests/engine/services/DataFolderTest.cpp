/*
 * Checks where the data folder lies, when it is made, and that replacing a file is all or nothing.
 * The path is state shared by the whole program, so tests that change it either put the old one
 * back or work under a TemporaryDataFolder. The replacement test first counts the file system
 * steps of one full write, then repeats the write with a stop after 0, 1, 2 and so on up to that
 * count, reading the real file after each try.
 */
#include "support/ScopedEnvironment.h"
#include "support/ServicesTestSupport.h"

#include "engine/services/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using Testing::LogCapture;
using Testing::ScopedEnvironment;
using Testing::StoppingFileSystem;
using Testing::TemporaryDataFolder;

// The span points into the caller's text and owns nothing, so the text must outlive the call it is
// passed to.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(DataFolder, DefaultsToTheUsersDataHomeUnlessTheProgramNamesOne) {
    const std::string previous = Engine::DataFolder::path();
    // An empty path drops the chosen folder, so path() is worked out from the environment on each
    // call below.
    Engine::DataFolder::SetPath({});
    {
        ScopedEnvironment dataHome("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(Engine::DataFolder::path(), "/srv/data/chute");
    }
    {
        ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
        ScopedEnvironment home("HOME", "/home/rider");
        EXPECT_EQ(Engine::DataFolder::path(), "/home/rider/.local/share/chute");
        // A relative data home is not a valid setting and is passed over.
        ScopedEnvironment relative("XDG_DATA_HOME", "data");
        EXPECT_EQ(Engine::DataFolder::path(), "/home/rider/.local/share/chute");
    }
    Engine::DataFolder::SetPath("/tmp/chosen");
    EXPECT_EQ(Engine::DataFolder::path(), "/tmp/chosen");
    EXPECT_EQ(Engine::DataFolder::PathOf("GameSaveData.dat"), "/tmp/chosen/GameSaveData.dat");
    Engine::DataFolder::SetPath(previous);
}

TEST(DataFolder, IsCreatedOnFirstUse) {
    TemporaryDataFolder base;
    // Two missing levels, so Ready has to create the parent as well as the folder itself.
    Engine::DataFolder::SetPath((base.path() / "nested" / "chute").string());
    EXPECT_FALSE(std::filesystem::exists(base.path() / "nested"));
    EXPECT_TRUE(Engine::DataFolder::Ready());
    EXPECT_TRUE(std::filesystem::is_directory(base.path() / "nested" / "chute"));
}

TEST(DataFolder, AFolderThatCannotBeMadeIsOneLogLineAndWritesFail) {
    TemporaryDataFolder base;
    base.Write("plain-file", "not a folder");
    // The parent is a plain file, so no folder can be made beneath it, whatever rights the test
    // runs with.
    Engine::DataFolder::SetPath(base.File("plain-file") + "/chute");
    LogCapture log;
    std::string error;
    EXPECT_FALSE(Engine::DataFolder::Ready());
    EXPECT_FALSE(Engine::DataFolder::ReplaceFile(Engine::DataFolder::PathOf("a"), Engine::DataFolder::PathOf("a_temp"),
                                                 Bytes("x"), error));
    EXPECT_FALSE(Engine::DataFolder::Ready());
    // Three attempts, two by Ready and one by ReplaceFile, share a single log line; ReplaceFile
    // still gives its caller a reason in error.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot be used"), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(error.empty());
}

TEST(DataFolder, AReplacementStoppedAtAnyStepLeavesTheOldOrTheNewContents) {
    TemporaryDataFolder folder;
    const std::string real = folder.File("file.dat");
    const std::string temp = folder.File("file_temp.dat");
    int stepsOfAWholeWrite = 0;
    {
        StoppingFileSystem files;
        std::string error;
        ASSERT_TRUE(Engine::DataFolder::ReplaceFile(real, temp, Bytes("old"), error)) << error;
        // Measured instead of fixed, so the loop below still covers the whole write if the number
        // of steps changes.
        stepsOfAWholeWrite = files.stepsTaken;
    }
    ASSERT_GE(stepsOfAWholeWrite, 5); // create, write, sync, close, rename

    // The upper bound is included: with every step allowed the write must succeed, while earlier
    // rounds may end with either contents.
    for (int steps = 0; steps <= stepsOfAWholeWrite; ++steps) {
        const std::vector<std::uint8_t> old = folder.Read("file.dat");
        const std::string before(old.begin(), old.end());
        // The round's number makes each text unique, so old and new contents cannot be mistaken
        // for each other.
        const std::string next = "new contents " + std::to_string(steps);
        StoppingFileSystem files;
        files.stepsAllowed = steps;
        std::string error;
        const bool replaced = Engine::DataFolder::ReplaceFile(real, temp, Bytes(next), error);
        const std::vector<std::uint8_t> after = folder.Read("file.dat");
        const std::string contents(after.begin(), after.end());
        EXPECT_TRUE(contents == before || contents == next) << "stopped after " << steps << " steps: " << contents;
        if (replaced) {
            EXPECT_EQ(contents, next);
        }
        if (steps == stepsOfAWholeWrite) {
            EXPECT_TRUE(replaced) << error;
        }
    }
    // Stopped rounds may leave a temporary file behind; the last, complete round renames it away.
    EXPECT_FALSE(folder.Exists("file_temp.dat"));
}

} // namespace
