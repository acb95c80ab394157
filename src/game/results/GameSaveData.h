#pragma once

#include "engine/core/StartupHook.h"

#include <memory>
#include <string_view>

namespace Utilities {
class ObfuscatedSaveFile;
}

namespace Game {

// The best distance ever reached, kept in the scrambled save file "GameSaveData" of the data
// folder. Opened when the application starts; a run that beats the best stores it at once.
class GameSaveData {
public:
    // Whole metres; 0 before any run was stored. While the runs ride the daily chute (see
    // DailyChute), the best of that day's chute, kept apart from the best of all other runs.
    static int highDistance();
    // Whether any run has stored a best, on any chute: false until the player's first run ends.
    static bool anyRunStored();
    // Stores only an improvement, and saves it at once. Throws std::runtime_error when the file
    // cannot be written; the new best is then kept in memory and written by the next Save.
    static void SetHighDistance(int distance);
    // Writes the file if it has changes; throws std::runtime_error when it cannot.
    static void Save();

private:
    static constexpr std::string_view _highDistanceKey = "highDistance";
    // The day (YYYYMMDD) whose daily chute's best the file keeps, and that best.
    static constexpr std::string_view _dailyDayKey = "dailyDay";
    static constexpr std::string_view _dailyBestKey = "dailyBest";

    // Stores `distance` as the best it is compared with, when it beats it; true when it did.
    static bool Improve(Utilities::ObfuscatedSaveFile& file, int distance);

    static void Initialize();
    static void ShutDown();
    static void OnFinishGame(int distance, float time);
    // Save, with a failure logged instead of thrown.
    static void SaveOrLog();
    static Utilities::ObfuscatedSaveFile& saveFile();

    static std::unique_ptr<Utilities::ObfuscatedSaveFile> _saveFile;
    // The last save that was tried failed (and said so).
    static inline bool _saveFailing = false;
    static inline Engine::StartupHook _initializeHook{&Initialize, &ShutDown};
};

} // namespace Game
