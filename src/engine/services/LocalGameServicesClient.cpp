/*
 * Answers the game-services interface on the local machine: scores are stored through
 * LocalLeaderboard, and showing them raises a static event. Authenticate answers later through
 * MainThread, guarded by a shared generation number that SignOut raises.
 */
#include "engine/services/LocalGameServicesClient.h"

#include "engine/services/MainThread.h"
#include "engine/services/UtcClock.h"

#include <cstdlib>
#include <memory>

namespace Engine {
namespace {

// An unset or empty USER gives "Player", so the profile name is not empty.
std::string SystemUserName() {
    const char* user = std::getenv("USER");
    return user != nullptr && user[0] != '\0' ? std::string(user) : std::string("Player");
}

} // namespace

LocalGameServicesClient::LocalGameServicesClient(std::string leaderboardPath)
    : _leaderboard(std::move(leaderboardPath)), _profileName(SystemUserName()) {}

void LocalGameServicesClient::Activate() {}

void LocalGameServicesClient::Authenticate(AuthenticateHandler handler) {
    // The local profile is always there; the answer still comes between frames, as a real
    // sign-in's would.
    std::weak_ptr<int> generation = _generation;
    const int current = *_generation;
    MainThread::Post([this, generation, current, handler = std::move(handler)] {
        // `this` may be gone by now, so it is used only after the check. A dead client leaves no
        // generation to lock; a sign-out changes the number: posted at 0, found at 1, the call
        // returns and the handler is not run.
        const auto alive = generation.lock();
        if (alive == nullptr || *alive != current) {
            return;
        }
        _authenticated = true;
        if (handler) {
            handler(true);
        }
    });
}

void LocalGameServicesClient::SignOut() {
    _authenticated = false;
    ++*_generation;
}

void LocalGameServicesClient::ReportScore(std::int64_t score, std::string_view leaderboardId) {
    _leaderboard.Report({std::string(leaderboardId), _profileName, score, UtcClock::NowTicks()});
}

void LocalGameServicesClient::ShowLeaderboard() {
    if (!_shownBestOfEach) {
        const std::vector<LeaderboardEntry> top = _leaderboard.Top(shownScores, _shownPrefix);
        // The span views a local vector, so it is valid only while the event is being raised.
        onShowLeaderboard.Raise(std::span<const LeaderboardEntry>(top), false);
        return;
    }
    std::vector<LeaderboardEntry> best = _leaderboard.BestOfEach(_shownPrefix, shownScores);
    for (LeaderboardEntry& entry : best) {
        // BestOfEach returned only ids with this prefix, so exactly the prefix goes:
        // "daily-2026-12-23" under "daily-" becomes "2026-12-23".
        entry.leaderboardId.erase(0, _shownPrefix.size());
    }
    onShowLeaderboard.Raise(std::span<const LeaderboardEntry>(best), true);
}

} // namespace Engine
