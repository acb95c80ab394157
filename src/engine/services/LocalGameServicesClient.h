#pragma once

#include "engine/core/Event.h"
#include "engine/services/GameServicesClient.h"
#include "engine/services/LeaderboardEntry.h"
#include "engine/services/LocalLeaderboard.h"

#include <memory>
#include <span>
#include <string>

namespace Engine {

// The desktop's game services: signing in signs in a local profile (named after the system
// user), scores go to the local leaderboard, and showing the leaderboard hands what is to be
// shown to whatever in-game panel listens to onShowLeaderboard: the top ten of the boards
// whose ids start with the shown prefix, or the best of each of them (a series of boards,
// such as one a day), each with its id after the prefix.
class LocalGameServicesClient final : public GameServicesClient {
public:
    static constexpr int shownScores = 10;

    // Raised by ShowLeaderboard with the best scores, highest first, or (true) the best of each
    // board of a series, latest first.
    static inline Event<std::span<const LeaderboardEntry>, bool> onShowLeaderboard;

    // What ShowLeaderboard shows from now on (every board's top ten at first).
    static void SetShown(std::string idPrefix, bool bestOfEach) {
        _shownPrefix = std::move(idPrefix);
        _shownBestOfEach = bestOfEach;
    }

    // An empty path is the leaderboard in the data folder.
    explicit LocalGameServicesClient(std::string leaderboardPath = {});

    void Activate() override;
    void Authenticate(AuthenticateHandler handler) override;
    bool IsAuthenticated() const override { return _authenticated; }
    void SignOut() override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId) override;
    void ShowLeaderboard() override;

    const std::string& profileName() const { return _profileName; }
    LocalLeaderboard& leaderboard() { return _leaderboard; }

private:
    static inline std::string _shownPrefix;
    static inline bool _shownBestOfEach = false;

    LocalLeaderboard _leaderboard;
    std::string _profileName;
    bool _authenticated = false;
    // Bumped by sign-out and by the client's end, so a sign-in still on its way lands nowhere.
    std::shared_ptr<int> _generation = std::make_shared<int>(0);
};

} // namespace Engine
