/*
 * Exercises the SQLite leaderboard through its public calls: Report stores a score, Top lists the
 * best, BestOfEach gives one entry per board of a series. Scores that cannot be written wait in
 * memory, still count in Top, and go in with a later report. The tests bring this about with a
 * locked, a damaged, a removed and an unreachable database, and expect one log line for each
 * trouble. Opening a second board on the same file shows what really reached the disk.
 */
#include "support/ServicesTestSupport.h"

#include "engine/services/LocalLeaderboard.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using Engine::LeaderboardEntry;
using Engine::LocalLeaderboard;
using Testing::LogCapture;
using Testing::TemporaryDataFolder;

std::vector<std::int64_t> Scores(const std::vector<LeaderboardEntry>& entries) {
    std::vector<std::int64_t> scores;
    for (const LeaderboardEntry& entry : entries) {
        scores.push_back(entry.score);
    }
    return scores;
}

// Ticks rise by one per score, so reports can be told apart by time: with firstTick 1000 the ninth
// score carries 1008. Equal scores rely on this for their order.
void ReportRuns(LocalLeaderboard& board, std::initializer_list<std::int64_t> scores, std::int64_t firstTick) {
    std::int64_t tick = firstTick;
    for (std::int64_t score : scores) {
        board.Report({"distance", "rider", score, tick++});
    }
}

TEST(LocalLeaderboard, ListsTheTopTenBestFirstAndKeepsThemAcrossAReopen) {
    TemporaryDataFolder folder;
    {
        LocalLeaderboard board;
        ReportRuns(board, {12, 140, 7, 140, 88, 3, 51, 9, 260, 33, 45, 18}, 1000);
        EXPECT_EQ(board.waitingCount(), 0u);
        const auto top = board.Top(10);
        // Twelve go in and ten come out: 3 and 7 are cut, and both reports of 140 stay as entries
        // of their own.
        EXPECT_EQ(Scores(top), (std::vector<std::int64_t>{260, 140, 140, 88, 51, 45, 33, 18, 12, 9}));
        // Equal scores: the earlier report first.
        EXPECT_LT(top[1].reportedAt, top[2].reportedAt);
    }
    EXPECT_TRUE(folder.Exists("leaderboard.sqlite"));
    LocalLeaderboard reopened;
    const auto top = reopened.Top(3);
    EXPECT_EQ(Scores(top), (std::vector<std::int64_t>{260, 140, 140}));
    EXPECT_EQ(top[0].leaderboardId, "distance");
    EXPECT_EQ(top[0].player, "rider");
    // 260 was the ninth score, hence tick 1000 + 8.
    EXPECT_EQ(top[0].reportedAt, 1008);
}

TEST(LocalLeaderboard, TextFromOutsideIsStoredAsDataNeverAsSql) {
    TemporaryDataFolder folder;
    LocalLeaderboard board;
    // Pasted into a statement, this would close the string and drop the table. The report after it
    // and the row count of two show that the table survived.
    const std::string hostile = "x'); DROP TABLE scores; --";
    board.Report({hostile, hostile, 5, 1});
    board.Report({"distance", "rider", 6, 2});
    const auto top = board.Top(10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[1].player, hostile);
    EXPECT_EQ(top[1].leaderboardId, hostile);
}

TEST(LocalLeaderboard, ALockedDatabaseKeepsScoresWaitingUntilTheNextReport) {
    TemporaryDataFolder folder;
    LocalLeaderboard board;
    ReportRuns(board, {10}, 1);

    // Another process holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.File("leaderboard.sqlite").c_str(), &other), SQLITE_OK);
    // SQLite grants the exclusive lock at once, so writes from the board's own connection fail
    // until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        ReportRuns(board, {30, 20}, 2);
        EXPECT_EQ(board.waitingCount(), 2u);
        EXPECT_EQ(log.lines().size(), 1u); // once for the whole time it stays locked
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // One successful report also writes the two waiting ones, so the count falls to zero and the
    // file holds four scores.
    ReportRuns(board, {15}, 4);
    EXPECT_EQ(board.waitingCount(), 0u);
    LocalLeaderboard reopened;
    EXPECT_EQ(Scores(reopened.Top(10)), (std::vector<std::int64_t>{30, 20, 15, 10}));
}

TEST(LocalLeaderboard, ADamagedOrUnreachableDatabaseIsOneLogLineAndScoresStayListed) {
    TemporaryDataFolder folder;
    // A run of x's lacks the header SQLite looks for, so the file is refused as a database.
    folder.Write("leaderboard.sqlite", std::string(4096, 'x'));
    {
        LogCapture log;
        LocalLeaderboard board;
        ReportRuns(board, {40, 50}, 1);
        // Nothing could be stored, so this list comes from the scores waiting in memory, in the
        // same best-first order.
        EXPECT_EQ(Scores(board.Top(10)), (std::vector<std::int64_t>{50, 40}));
        EXPECT_EQ(board.waitingCount(), 2u);
        EXPECT_EQ(log.lines().size(), 1u) << (log.lines().size() > 1 ? log.lines()[1] : "");
    }
    {
        // A database removed while open: the next report starts a new one instead of writing
        // into the removed file.
        LocalLeaderboard board((folder.path() / "removed.sqlite").string());
        ReportRuns(board, {8}, 1);
        // On Linux the open connection keeps the removed file alive, so writes could go on without
        // an error yet be lost on closing.
        std::filesystem::remove(folder.path() / "removed.sqlite");
        LogCapture log;
        ReportRuns(board, {9}, 2);
        EXPECT_EQ(log.lines().size(), 1u);
        // A new board sees just what is on disk: 8 went with the removed file, and 9 is in the new
        // one.
        EXPECT_EQ(Scores(LocalLeaderboard((folder.path() / "removed.sqlite").string()).Top(10)),
                  (std::vector<std::int64_t>{9}));
    }
    {
        // A database in a folder that is not there.
        LogCapture log;
        LocalLeaderboard board((folder.path() / "missing" / "board.sqlite").string());
        ReportRuns(board, {1}, 1);
        EXPECT_EQ(Scores(board.Top(10)), (std::vector<std::int64_t>{1}));
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

} // namespace

namespace {

TEST(LocalLeaderboard, ABoardsTopLeavesOtherBoardsOutAndASeriesListsTheBestOfEachLatestFirst) {
    TemporaryDataFolder folder;
    LocalLeaderboard board((folder.path() / "series.sqlite").string());
    board.Report({"distance", "rider", 500, 1});
    board.Report({"daily_2026-04-30", "rider", 120, 2});
    board.Report({"daily_2026-05-02", "rider", 80, 3});
    board.Report({"daily_2026-04-30", "rider", 310, 4});
    board.Report({"daily_2026-05-01", "rider", 42, 5});
    board.Report({"daily_2026-04-30", "rider", 200, 6});
    // With a board id the list is limited to that board; without one, as on the next line, all six
    // reports count.
    EXPECT_EQ(Scores(board.Top(10, "distance")), (std::vector<std::int64_t>{500}));
    EXPECT_EQ(Scores(board.Top(10)).size(), 6u);

    // The order follows the board ids, not the report times: the board of 05-02, reported at tick
    // 3, comes before 05-01, reported at tick 5. The limit of 2 then cuts off 04-30.
    const auto best = board.BestOfEach("daily_", 2);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[0].leaderboardId, "daily_2026-05-02");
    EXPECT_EQ(best[1].leaderboardId, "daily_2026-05-01");
    const auto all = board.BestOfEach("daily_", 10);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].leaderboardId, "daily_2026-04-30");
    // That board received 120, 310 and 200; the best is neither its first nor its last, and it
    // keeps its own time, tick 4.
    EXPECT_EQ(all[2].score, 310);
    EXPECT_EQ(all[2].reportedAt, 4);
}

} // namespace
