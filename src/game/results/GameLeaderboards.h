#pragma once

#include "engine/core/Event.h"
#include "engine/core/StartupHook.h"

#include <string>
#include <string_view>

namespace Game {

// Signs the player in to the game services, remembers across launches whether they wanted to be
// signed in (the stored preference "signedIn"), and reports every finished run's score to the
// game's one leaderboard, signed in or not.
class GameLeaderboards {
public:
    // The game's leaderboard on the game-services platform (deployment configuration).
    static constexpr std::string_view leaderboardId = "chute_distance";
    // Each day's daily chute has a board of its own, this prefix and the date: runs on the daily
    // chute report there (and not to the board of all other runs).
    static constexpr std::string_view dailyLeaderboardPrefix = "chute_daily_";
    static std::string DailyBoardOf(std::string_view day);

    // Raised with the new state when the player signs in or out.
    static inline Engine::Event<bool> onSignedInChanged;

    // Asked of the game-services client each time.
    static bool signedIn();

    // Signs in; a successful sign-in also opens the leaderboard.
    static void SignIn();
    static void SignOut();
    // Opens the leaderboard, signing in first when needed.
    static void ShowLeaderboard();

private:
    static constexpr std::string_view _signedInKey = "signedIn";

    static void Initialize();
    static void ShutDown();
    static void OnSignedIn(bool success);
    static void OnSignedInFromLeaderboard(bool success);
    static void OnSignedOut();
    static void OnFinishGame(int distance, float time);

    static inline Engine::StartupHook _initializeHook{&Initialize, &ShutDown};
};

} // namespace Game
