// A process killed while it saves, at many moments: the file it leaves holds a best it saved or
// the one it was saving, never neither and never a damaged file.
#include "support/ServicesTestSupport.h"

#include "utilities/ObfuscatedSaveFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Testing::LogCapture;
using Testing::TemporaryDataFolder;
using Utilities::ObfuscatedSaveFile;

// Saves ever better distances from `first` on, telling the pipe after each save that returned.
[[noreturn]] void SaveForever(int first, int reportTo) {
    ObfuscatedSaveFile file("GameSaveData");
    for (int best = first;; ++best) {
        file.SetInt("highDistance", best);
        file.Save();
        if (::write(reportTo, &best, sizeof best) != sizeof best) {
            ::_exit(1);
        }
    }
}

TEST(ObfuscatedSaveFileKill, AProcessKilledWhileSavingLeavesTheOldOrTheNewBest) {
    TemporaryDataFolder folder;
    int onDisk = 0;
    for (int round = 0; round < 24; ++round) {
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(reports[0]);
            SaveForever(onDisk + 1, reports[1]);
        }
        ::close(reports[1]);
        // Kill it after a few saves, a little later each round, so the kill lands at many steps.
        int saved = onDisk;
        for (int wanted = 1 + round % 4; wanted > 0 && ::read(reports[0], &saved, sizeof saved) == sizeof saved;) {
            --wanted;
        }
        ::usleep(static_cast<useconds_t>(37 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (int later; ::read(reports[0], &later, sizeof later) == sizeof later;) {
            saved = later;
        }
        ::close(reports[0]);

        LogCapture log;
        onDisk = ObfuscatedSaveFile("GameSaveData").GetInt("highDistance", -1);
        EXPECT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines()[0];
        // The last save that returned, or the one under way when the kill came.
        EXPECT_TRUE(onDisk == saved || onDisk == saved + 1) << "round " << round << ": " << onDisk << " vs " << saved;
    }
}

} // namespace
