#pragma once

#include "engine/services/LeaderboardEntry.h"

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace Engine {

// The desktop's leaderboards: an SQLite database ("leaderboard.sqlite" in the data folder) with
// one row per reported score and the time it was reported. Statements are prepared with bound
// parameters only. A database that is locked, damaged or missing costs one log line and never a
// score: reports wait in memory and are written, in order, with the next report that can write
// (or when the board closes). Waiting scores are listed with the stored ones.
class LocalLeaderboard {
public:
    static constexpr const char* fileName = "leaderboard.sqlite";

    // Opens the database at `path` on first use; an empty path is the one in the data folder.
    explicit LocalLeaderboard(std::string path = {});
    ~LocalLeaderboard();
    LocalLeaderboard(const LocalLeaderboard&) = delete;
    LocalLeaderboard& operator=(const LocalLeaderboard&) = delete;

    void Report(LeaderboardEntry entry);
    // The best `count` scores of the boards whose ids start with `idPrefix` (every board for an
    // empty one), highest first; equal scores by earlier report.
    std::vector<LeaderboardEntry> Top(int count, std::string_view idPrefix = {});
    // The best score of each board whose id starts with `idPrefix` (a series of boards, such as
    // one a day named by its date), the boards' ids in descending order, at most `count`.
    std::vector<LeaderboardEntry> BestOfEach(std::string_view idPrefix, int count);
    // Scores not yet written to the database.
    std::size_t waitingCount() const { return _waiting.size(); }

private:
    bool Open();
    void Close();
    bool WriteWaiting();
    // The rows a statement answers with (leaderboard, player, score, reportedAt), after binding
    // the id prefix as ?1 and the count as ?2.
    std::vector<LeaderboardEntry> Select(const char* sql, std::string_view idPrefix, int count);
    void Fail(const std::string& what);

    std::string _path;
    sqlite3* _database = nullptr;
    std::vector<LeaderboardEntry> _waiting;
    bool _failing = false;
};

} // namespace Engine
