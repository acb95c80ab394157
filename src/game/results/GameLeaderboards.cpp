#include "game/results/GameLeaderboards.h"

#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServicesClient.h"
#include "engine/services/Preferences.h"
#include "game/results/DailyChute.h"
#include "game/results/GameSaveData.h"
#include "game/tube/PlayerCharacterTube.h"

#include <algorithm>

namespace Game {

void GameLeaderboards::Initialize() {
    Engine::GameServices::client().Activate();
    // Only a player who left it on is signed in again without asking.
    if (Engine::Preferences::GetInt(_signedInKey, 0) != 0) {
        Engine::GameServices::client().Authenticate(&GameLeaderboards::OnSignedIn);
    }
    PlayerCharacterTube::onFinishGame.Subscribe<&GameLeaderboards::OnFinishGame>();
}

void GameLeaderboards::ShutDown() {
    PlayerCharacterTube::onFinishGame.Unsubscribe<&GameLeaderboards::OnFinishGame>();
}

bool GameLeaderboards::signedIn() {
    return Engine::GameServices::client().IsAuthenticated();
}

void GameLeaderboards::SignIn() {
    Engine::GameServices::client().Authenticate(&GameLeaderboards::OnSignedInFromLeaderboard);
}

void GameLeaderboards::ShowLeaderboard() {
    // The desktop's board shows the board of the chute ridden: the day's bests by day after a
    // run on the daily chute, the top ten of all other runs otherwise.
    Engine::LocalGameServicesClient::SetShown(
        std::string(DailyChute::chosen() ? dailyLeaderboardPrefix : leaderboardId), DailyChute::chosen());
    if (signedIn()) {
        Engine::GameServices::client().ShowLeaderboard();
    } else {
        Engine::GameServices::client().Authenticate(&GameLeaderboards::OnSignedInFromLeaderboard);
    }
}

void GameLeaderboards::OnSignedInFromLeaderboard(bool success) {
    if (success) {
        OnSignedIn(true);
        Engine::GameServices::client().ShowLeaderboard();
    }
}

void GameLeaderboards::OnSignedIn(bool success) {
    // A failed sign-in changes nothing, so an automatic one is tried again at the next launch.
    if (!success) {
        return;
    }
    onSignedInChanged.Raise(true);
    Engine::Preferences::SetInt(_signedInKey, 1);
    Engine::Preferences::Flush();
}

void GameLeaderboards::SignOut() {
    Engine::GameServices::client().SignOut();
    OnSignedOut();
}

void GameLeaderboards::OnSignedOut() {
    onSignedInChanged.Raise(false);
    Engine::Preferences::SetInt(_signedInKey, 0);
    Engine::Preferences::Flush();
}

std::string GameLeaderboards::DailyBoardOf(std::string_view day) {
    return std::string(dailyLeaderboardPrefix) + std::string(day);
}

void GameLeaderboards::OnFinishGame(int distance, float) {
    // The best so far, whether or not the save data has stored this run yet.
    const int score = std::max(distance, GameSaveData::highDistance());
    if (DailyChute::chosen()) {
        Engine::GameServices::client().ReportScore(score, DailyBoardOf(DailyChute::day()));
        return;
    }
    Engine::GameServices::client().ReportScore(score, leaderboardId);
}

} // namespace Game
