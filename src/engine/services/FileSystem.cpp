#include "engine/services/FileSystem.h"

namespace Engine {
namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

bool FileSystem::ReplaceFile(const std::string& path, const std::string& tempPath, std::span<const std::uint8_t> bytes,
                             std::string& error) {
    const Handle file = Create(tempPath, error);
    if (file == invalidHandle) {
        return false;
    }
    bool written = Write(file, bytes, error) && Sync(file, error);
    std::string closeError;
    const bool closed = Close(file, closeError);
    if (written && !closed) {
        error = closeError;
        written = false;
    }
    if (!written) {
        std::string ignored;
        Delete(tempPath, ignored);
        return false;
    }
    if (!Rename(tempPath, path, error)) {
        std::string ignored;
        Delete(tempPath, ignored);
        return false;
    }
    // The new contents are in place; a folder that cannot be synced only risks the rename
    // itself on a power cut, which leaves the old contents.
    std::string ignored;
    SyncFolder(FolderOf(path), ignored);
    return true;
}

} // namespace Engine
