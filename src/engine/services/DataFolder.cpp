/*
 * Decides where saved files live and checks that the place can be used before anything is written
 * there. The chosen path, the file system and the outcome of the check are shared by the whole
 * process. ReplaceFile goes through Ready, which creates the folder on demand and remembers
 * success, while path and PathOf only build names and touch no disk.
 */
#include "engine/services/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace Engine {
namespace {

struct State {
    std::string chosenPath;
    bool ready = false;
    bool failureLogged = false;
    // Not owned; it must outlive its use here. Null means the local file system.
    FileSystem* files = nullptr;
};

State& state() {
    static State instance;
    return instance;
}

} // namespace

void DataFolder::SetPath(std::string path) {
    State& current = state();
    current.chosenPath = std::move(path);
    // The earlier result belonged to the old folder, so the new one is checked afresh and may log
    // its own failure.
    current.ready = false;
    current.failureLogged = false;
}

std::string DataFolder::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the base-directory rules and are ignored.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::string(dataHome) + "/chute";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/chute";
    }
    return {};
}

std::string DataFolder::path() {
    const State& current = state();
    return current.chosenPath.empty() ? DefaultPath() : current.chosenPath;
}

std::string DataFolder::PathOf(std::string_view fileName) {
    std::string folder = path();
    if (folder.empty()) {
        // No folder can be found: the name stays relative and Ready() reports why nothing saves.
        return std::string(fileName);
    }
    // Both "/data" and "/data/" give "/data/save" for the file name "save".
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder.append(fileName);
}

bool DataFolder::Ready() {
    State& current = state();
    // Only success is remembered: later calls return at once without looking at the disk again,
    // while a failure is retried.
    if (current.ready) {
        return true;
    }
    const std::string folder = path();
    std::string error;
    if (folder.empty()) {
        error = "neither XDG_DATA_HOME nor HOME names one";
    } else if (files().CreateFolder(folder, error)) {
        // An existing folder may still refuse writes, so creation alone does not count as ready.
        if (files().IsWritableFolder(folder)) {
            current.ready = true;
            return true;
        }
        error = "it is not writable";
    }
    if (!current.failureLogged) {
        current.failureLogged = true;
        Log::Error("The data folder " + (folder.empty() ? std::string("(none)") : folder) +
                   " cannot be used (" + error + "): nothing will be saved");
    }
    return false;
}

FileSystem& DataFolder::files() {
    FileSystem* chosen = state().files;
    return chosen != nullptr ? *chosen : FileSystem::Local();
}

void DataFolder::SetFileSystem(FileSystem* files) {
    state().files = files;
    // Readiness was established on the previous file system and says nothing about this one.
    state().ready = false;
}

bool DataFolder::ReplaceFile(const std::string& path, const std::string& tempPath,
                             std::span<const std::uint8_t> bytes, std::string& error) {
    if (!Ready()) {
        error = "the data folder cannot be used";
        return false;
    }
    return files().ReplaceFile(path, tempPath, bytes, error);
}

} // namespace Engine
