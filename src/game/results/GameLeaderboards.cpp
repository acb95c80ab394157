#include "game/results/GameLeaderboards.h"

#include "engine/services/GameServices.h"
#include "engine/services/Preferences.h"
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

void GameLeaderboards::OnFinishGame(int distance, float) {
    // The best so far, whether or not the save data has stored this run yet.
    const int score = std::max(distance, GameSaveData::highDistance());
    Engine::GameServices::client().ReportScore(score, leaderboardId);
}

} // namespace Game
