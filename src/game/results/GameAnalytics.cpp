/*
 * Turns each finished run into one analytics event: the start-up hook subscribes the handler to
 * the tube's finish event and removes it at shutdown, and the handler adds RunSeed's current seed
 * and run number to the distance and time it is passed.
 */
#include "game/results/GameAnalytics.h"

#include "engine/services/Analytics.h"
#include "game/results/RunSeed.h"
#include "game/tube/PlayerCharacterTube.h"

namespace Game {

void GameAnalytics::Initialize() {
    PlayerCharacterTube::onFinishGame.Subscribe<&GameAnalytics::OnFinishGame>();
}

void GameAnalytics::ShutDown() {
    PlayerCharacterTube::onFinishGame.Unsubscribe<&GameAnalytics::OnFinishGame>();
}

void GameAnalytics::OnFinishGame(int distance, float time) {
    const Engine::AnalyticsParameter parameters[] = {
        {"Distance", std::int64_t{distance}},
        {"Time", double{time}},
        {"Seed", std::int64_t{RunSeed::seed()}},
        {"Run", std::int64_t{RunSeed::run()}},
    };
    Engine::Analytics::SendEvent(_finishedGameEvent, parameters);
}

} // namespace Game
