#pragma once

#include "engine/core/StartupHook.h"

#include <string_view>

namespace Game {

// Sends one analytics event for every finished run: "Finished_Game" with its "Distance" (whole
// metres), "Time" (seconds), and the chute it rode: the launch's "Seed" and the run's number in
// the launch, "Run" (see RunSeed).
class GameAnalytics {
private:
    static constexpr std::string_view _finishedGameEvent = "Finished_Game";

    static void Initialize();
    static void ShutDown();
    static void OnFinishGame(int distance, float time);

    static inline Engine::StartupHook _initializeHook{&Initialize, &ShutDown};
};

} // namespace Game
