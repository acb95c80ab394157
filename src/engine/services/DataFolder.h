#pragma once

#include "engine/services/FileSystem.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// The folder where the game keeps what must outlive the process: the save file, the stored
// preferences, the local leaderboard and the analytics log. The program may name it (its
// --data-dir option); otherwise it is $XDG_DATA_HOME/chute, else ~/.local/share/chute. It is
// created on first use. A folder that cannot be created or written is reported once, in one log
// line, and the game plays on without saving.
class DataFolder {
public:
    // An empty path restores the default. Takes effect for files named afterwards.
    static void SetPath(std::string path);
    static std::string path();

    // The full path of a file in the folder (the folder is not created).
    static std::string PathOf(std::string_view fileName);

    // Creates the folder if needed; false when it cannot be used. Asked again on every call
    // while it fails (the folder may come back), but logged only the first time.
    static bool Ready();

    // The file system every service here goes through (the device's own by default).
    static FileSystem& files();
    // Null restores the device's own file system.
    static void SetFileSystem(FileSystem* files);

    // Writes `bytes` to `path` so that, whenever the process stops, `path` holds either its old
    // or its new contents: the bytes go to `tempPath` first, are synced, and the temporary file
    // is then renamed over `path` in one step. On failure the temporary file is removed and
    // `path` is untouched.
    static bool ReplaceFile(const std::string& path, const std::string& tempPath,
                            std::span<const std::uint8_t> bytes, std::string& error);

private:
    static std::string DefaultPath();
};

} // namespace Engine
