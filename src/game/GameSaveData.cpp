#include "game/GameSaveData.h"

#include "engine/core/Log.h"
#include "game/PlayerCharacterTube.h"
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
    PlayerCharacterTube::onFinishGame.Subscribe<&GameSaveData::OnFinishGame>();
}

void GameSaveData::ShutDown() {
    PlayerCharacterTube::onFinishGame.Unsubscribe<&GameSaveData::OnFinishGame>();
    if (_saveFile != nullptr) {
        try {
            _saveFile->Save();
        } catch (const std::exception& failure) {
            Engine::Log::Error(std::string("The best distance was not saved: ") + failure.what());
        }
    }
    _saveFile.reset();
}

int GameSaveData::highDistance() {
    return saveFile().GetInt(_highDistanceKey, 0);
}

void GameSaveData::SetHighDistance(int distance) {
    Utilities::ObfuscatedSaveFile& file = saveFile();
    if (file.GetInt(_highDistanceKey, 0) < distance) {
        file.SetInt(_highDistanceKey, distance);
        file.Save();
    }
}

void GameSaveData::Save() {
    saveFile().Save();
}

void GameSaveData::OnFinishGame(int distance, float) {
    // A failed write must not end the run's other handlers (leaderboard, analytics) or the
    // game: it is one log line, and the best waits in memory for a save that can write.
    try {
        SetHighDistance(distance);
        // A best that an earlier run could not write goes out with this one.
        Save();
    } catch (const std::exception& failure) {
        Engine::Log::Error(std::string("The best distance was not saved: ") + failure.what());
    }
}

} // namespace Game
