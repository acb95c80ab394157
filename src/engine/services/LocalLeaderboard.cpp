/*
 * Keeps scores in an SQLite table, with a queue in memory for those not yet stored. Report puts a
 * score in the queue, then Open connects if needed and WriteWaiting moves the whole queue into the
 * table in one transaction. Top and BestOfEach read the table through Select and merge the queue
 * in, so a score counts from the moment it is reported. Failures go through Fail, which logs once
 * until a write succeeds.
 */
#include "engine/services/LocalLeaderboard.h"

#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"

#include <sqlite3.h>

#include <algorithm>

namespace Engine {
namespace {

// How long a write waits for another process that holds the database, at the end of a run.
constexpr int busyMilliseconds = 50;

// Run at each opening, so a new file gets its table and an existing one keeps its rows.
const char* const createTable =
    "CREATE TABLE IF NOT EXISTS scores ("
    " leaderboard TEXT NOT NULL,"
    " player TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " reportedAt INTEGER NOT NULL)";

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* database, const char* sql) {
        if (sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            // After a failed prepare the statement stays null, which operator bool reports;
            // finalising null does nothing.
            sqlite3_finalize(_statement);
            _statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return _statement != nullptr; }
    sqlite3_stmt* get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
};

// Runs a statement to its end; rows it answers with (a pragma's) are passed over.
bool Execute(sqlite3* database, const char* sql) {
    Statement statement(database, sql);
    if (!statement) {
        return false;
    }
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    // Any other end, such as a lock that outlasts the waiting time, is a failure.
    return step == SQLITE_DONE;
}

std::string Text(sqlite3_stmt* statement, int column) {
    // The text is asked for before its length, so that the length is that of the UTF-8 form.
    // SQLite owns the bytes only until the next step, hence the copy; NULL becomes an empty
    // string.
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                           : std::string();
}

// The higher score comes first; of equal scores, the one reported earlier.
bool Better(const LeaderboardEntry& a, const LeaderboardEntry& b) {
    return a.score != b.score ? a.score > b.score : a.reportedAt < b.reportedAt;
}

} // namespace

LocalLeaderboard::LocalLeaderboard(std::string path) : _path(std::move(path)) {}

LocalLeaderboard::~LocalLeaderboard() {
    // The last try for scores still waiting. With none waiting nothing is opened, so a board that
    // was never used creates no file.
    if (!_waiting.empty() && Open()) {
        WriteWaiting();
    }
    Close();
}

void LocalLeaderboard::Fail(const std::string& what) {
    // One line when the board stops working, none for every report after it.
    if (!_failing) {
        // The message belongs to the latest call on the connection, so callers run Fail before
        // Close or ROLLBACK.
        const char* reason = _database != nullptr ? sqlite3_errmsg(_database) : "no database";
        Log::Error("The leaderboard " + _path + " " + what + " (" + reason + "); " + std::to_string(_waiting.size()) +
                   " score(s) kept until it can be written");
    }
    _failing = true;
}

bool LocalLeaderboard::Open() {
    if (_database != nullptr) {
        // A database removed while open would take every later score with it when closed.
        if (DataFolder::files().Exists(_path)) {
            return true;
        }
        Log::Error("The leaderboard " + _path + " was removed while open: its scores are gone, new ones go to a new one");
        Close();
    }
    // Worked out at first use and then kept. While the data folder is not ready each call tries
    // again, and reports stay in the queue.
    if (_path.empty()) {
        if (!DataFolder::Ready()) {
            return false;
        }
        _path = DataFolder::PathOf(fileName);
    }
    // NOMUTEX turns off SQLite's own locking of the connection, so only one thread at a time may
    // use this object.
    if (sqlite3_open_v2(_path.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails: Fail reads the reason from it,
        // then Close releases it.
        Fail("cannot be opened");
        Close();
        return false;
    }
    sqlite3_busy_timeout(_database, busyMilliseconds);
    // A damaged file shows here: its header or schema cannot be read. A write-ahead log synced
    // only at checkpoints keeps the end of a run from waiting on the disk; a power cut can then
    // lose the latest scores but never damage the board.
    if (!Execute(_database, "PRAGMA journal_mode=WAL") || !Execute(_database, "PRAGMA synchronous=NORMAL") ||
        !Execute(_database, createTable)) {
        Fail("cannot be read");
        Close();
        return false;
    }
    return true;
}

void LocalLeaderboard::Close() {
    if (_database != nullptr) {
        sqlite3_close_v2(_database);
        // Null marks the board as closed, so the next Open starts from the beginning.
        _database = nullptr;
    }
}

// Needs an open database. Either the whole queue is stored and emptied, or nothing is stored and
// the queue stays as it was for the next try.
bool LocalLeaderboard::WriteWaiting() {
    // IMMEDIATE asks for the write lock at once, so a database held by another process shows here,
    // before any insert and after about 50 ms of waiting.
    if (!Execute(_database, "BEGIN IMMEDIATE")) {
        Fail("is locked or cannot be written");
        return false;
    }
    Statement insert(_database, "INSERT INTO scores (leaderboard, player, score, reportedAt) VALUES (?1, ?2, ?3, ?4)");
    bool written = static_cast<bool>(insert);
    for (std::size_t i = 0; written && i < _waiting.size(); ++i) {
        const LeaderboardEntry& entry = _waiting[i];
        // SQLITE_STATIC makes SQLite read the strings in place, without a copy. That holds because
        // the queue does not change before the step is done and the bindings are cleared.
        sqlite3_bind_text(insert.get(), 1, entry.leaderboardId.data(), static_cast<int>(entry.leaderboardId.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(insert.get(), 2, entry.player.data(), static_cast<int>(entry.player.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert.get(), 3, entry.score);
        sqlite3_bind_int64(insert.get(), 4, entry.reportedAt);
        written = sqlite3_step(insert.get()) == SQLITE_DONE;
        // Also done after a failed step: the statement must have stopped before the transaction
        // ends, and must be reset to take the next entry.
        sqlite3_reset(insert.get());
        sqlite3_clear_bindings(insert.get());
    }
    if (written && Execute(_database, "COMMIT")) {
        // Only after the commit; emptied any earlier, the queue would lose its scores when the
        // commit fails.
        _waiting.clear();
        _failing = false;
        return true;
    }
    Fail("cannot be written");
    Execute(_database, "ROLLBACK");
    return false;
}

void LocalLeaderboard::Report(LeaderboardEntry entry) {
    // Queued before anything can fail. With two scores already waiting, a third report writes
    // three rows, oldest first.
    _waiting.push_back(std::move(entry));
    if (Open()) {
        WriteWaiting();
    }
}

std::vector<LeaderboardEntry> LocalLeaderboard::Select(const char* sql, std::string_view idPrefix, int count) {
    std::vector<LeaderboardEntry> rows;
    if (count <= 0 || !Open()) {
        return rows;
    }
    Statement select(_database, sql);
    if (!select) {
        Fail("cannot be read");
        return rows;
    }
    // Copied: an empty view may have no data, which would bind NULL instead of "".
    const std::string prefix(idPrefix);
    sqlite3_bind_text(select.get(), 1, prefix.c_str(), static_cast<int>(prefix.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(select.get(), 2, count);
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        rows.push_back({Text(select.get(), 0), Text(select.get(), 1), sqlite3_column_int64(select.get(), 2),
                        sqlite3_column_int64(select.get(), 3)});
    }
    // Rows read before the error are still returned.
    if (step != SQLITE_DONE) {
        Fail("cannot be read");
    }
    return rows;
}

std::vector<LeaderboardEntry> LocalLeaderboard::Top(int count, std::string_view idPrefix) {
    if (count <= 0) {
        return {};
    }
    // Comparing with substr takes the prefix literally, where LIKE would give % and _ a meaning
    // and ignore the case of ASCII letters. The limit may come before the merge, since waiting
    // scores can only push stored ones down: for a count of 3, stored 50, 40, 30 and a waiting 45
    // give 50, 45, 40.
    std::vector<LeaderboardEntry> top = Select("SELECT leaderboard, player, score, reportedAt FROM scores"
                                               " WHERE substr(leaderboard, 1, length(?1)) = ?1"
                                               " ORDER BY score DESC, reportedAt ASC LIMIT ?2",
                                               idPrefix, count);
    for (const LeaderboardEntry& entry : _waiting) {
        if (entry.leaderboardId.starts_with(idPrefix)) {
            top.push_back(entry);
        }
    }
    // Stable, so entries equal in score and time keep their order, stored before waiting.
    std::stable_sort(top.begin(), top.end(), &Better);
    if (top.size() > static_cast<std::size_t>(count)) {
        top.resize(static_cast<std::size_t>(count));
    }
    return top;
}

std::vector<LeaderboardEntry> LocalLeaderboard::BestOfEach(std::string_view idPrefix, int count) {
    if (count <= 0) {
        return {};
    }
    // Each board's best row (SQLite answers a bare column with the row of the maximum).
    std::vector<LeaderboardEntry> best = Select("SELECT leaderboard, player, MAX(score), reportedAt FROM scores"
                                                " WHERE substr(leaderboard, 1, length(?1)) = ?1"
                                                " GROUP BY leaderboard ORDER BY leaderboard DESC LIMIT ?2",
                                                idPrefix, count);
    // A waiting score replaces its board's row only when it is higher; a tie keeps the row already
    // there. A board cut off by the limit may come back here with just its waiting score, but its
    // id is lower than those of all the rows read, so the last cut drops it: for a count of 2 with
    // d3 and d2 read, a waiting d1 is sorted third and removed.
    for (const LeaderboardEntry& entry : _waiting) {
        if (!entry.leaderboardId.starts_with(idPrefix)) {
            continue;
        }
        const auto board = std::find_if(best.begin(), best.end(), [&](const LeaderboardEntry& row) {
            return row.leaderboardId == entry.leaderboardId;
        });
        if (board == best.end()) {
            best.push_back(entry);
        } else if (entry.score > board->score) {
            *board = entry;
        }
    }
    // Ids that are dates written year first come out latest first: "2026-12-23" before
    // "2026-12-22". Each id is in the list once, so no tie needs settling.
    std::sort(best.begin(), best.end(),
              [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.leaderboardId > b.leaderboardId; });
    if (best.size() > static_cast<std::size_t>(count)) {
        best.resize(static_cast<std::size_t>(count));
    }
    return best;
}

} // namespace Engine
