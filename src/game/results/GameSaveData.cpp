#include "game/results/GameSaveData.h"

#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"
#include "game/results/DailyChute.h"
#include "game/tube/PlayerCharacterTube.h"
#include "utilities/ObfuscatedSaveFile.h"

#include <stdexcept>

namespace Game {

std::unique_ptr<Utilities::ObfuscatedSaveFile> GameSaveData::_saveFile;

Utilities::ObfuscatedSaveFile& GameSaveData::saveFile() {
    // Opened by the start-up hook; code that runs without one still reads the real file.
    if (_saveFile == nullptr) {
        _saveFile = std::make_unique<Utilities::ObfuscatedSaveFile>("GameSaveData");
    }
    return *_saveFile;
}

void GameSaveData::Initialize() {
    _saveFile = std::make_unique<Utilities::ObfuscatedSaveFile>("GameSaveData");
    _saveFailing = false;
    PlayerCharacterTube::onFinishGame.Subscribe<&GameSaveData::OnFinishGame>();
}

void GameSaveData::ShutDown() {
    PlayerCharacterTube::onFinishGame.Unsubscribe<&GameSaveData::OnFinishGame>();
    if (_saveFile != nullptr) {
        SaveOrLog();
    }
    _saveFile.reset();
}

void GameSaveData::SaveOrLog() {
    try {
        saveFile().Save();
        _saveFailing = false;
    } catch (const std::exception& failure) {
        // Said once while the failure lasts (the save at exit tries again, and would say it
        // again); a data folder that cannot be used said so once already.
        if (!_saveFailing && Engine::DataFolder::Ready()) {
            Engine::Log::Error(std::string("The best distance was not saved: ") + failure.what());
        }
        _saveFailing = true;
    }
}

int GameSaveData::highDistance() {
    Utilities::ObfuscatedSaveFile& file = saveFile();
    if (!DailyChute::chosen()) {
        return file.GetInt(_highDistanceKey, 0);
    }
    // Another day's best is not this day's.
    return file.GetInt(_dailyDayKey, 0) == DailyChute::DateNumber(DailyChute::day()) ? file.GetInt(_dailyBestKey, 0) : 0;
}

bool GameSaveData::anyRunStored() {
    Utilities::ObfuscatedSaveFile& file = saveFile();
    return file.GetInt(_highDistanceKey, 0) > 0 || file.GetInt(_dailyBestKey, 0) > 0;
}

bool GameSaveData::Improve(Utilities::ObfuscatedSaveFile& file, int distance) {
    if (highDistance() >= distance) {
        return false;
    }
    if (DailyChute::chosen()) {
        file.SetInt(_dailyDayKey, DailyChute::DateNumber(DailyChute::day()));
        file.SetInt(_dailyBestKey, distance);
    } else {
        file.SetInt(_highDistanceKey, distance);
    }
    return true;
}

void GameSaveData::SetHighDistance(int distance) {
    Utilities::ObfuscatedSaveFile& file = saveFile();
    if (Improve(file, distance)) {
        file.Save();
    }
}

void GameSaveData::Save() {
    saveFile().Save();
}

void GameSaveData::OnFinishGame(int distance, float) {
    // A failed write must not end the run's other handlers (leaderboard, analytics) or the
    // game: it is one log line, and the best waits in memory for a save that can write.
    Improve(saveFile(), distance);
    // Also writes a best that an earlier run could not.
    SaveOrLog();
}

} // namespace Game
