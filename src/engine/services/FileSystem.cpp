/*
 * Builds two file updates that survive interruption from the single-step operations of a
 * FileSystem: replacing a whole file through a temporary one, and appending to a file kept in
 * whole lines. Clean-up after a failure writes its own errors to a throwaway string, so the caller
 * still gets the cause.
 */
#include "engine/services/FileSystem.h"

#include <array>

namespace Engine {
namespace {

// "save" gives ".", "/save" gives "/" and "/data/save" gives "/data".
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Cuts the file after its last line end (to nothing when it has none), unless it is empty or
// already ends with one.
bool CutPartialLastLine(FileSystem& files, FileSystem::Handle file, std::string& error) {
    std::uint64_t size = 0;
    if (!files.Size(file, size, error)) {
        return false;
    }
    std::array<std::uint8_t, 512> chunk{};
    // Searches backwards in chunks, so usually only the tail is read: a file of 1300 bytes is read
    // from 788, then from 276, then from 0 for the last 276 bytes.
    std::uint64_t end = size;
    while (end > 0) {
        const std::uint64_t start = end > chunk.size() ? end - chunk.size() : 0;
        const auto length = static_cast<std::size_t>(end - start);
        std::size_t got = 0;
        if (!files.ReadAt(file, start, std::span(chunk.data(), length), got, error)) {
            return false;
        }
        for (std::size_t i = got; i > 0; --i) {
            if (chunk[i - 1] == '\n') {
                // One past the line end, so it is also the number of bytes to keep: "ab\ncd" is
                // cut from 5 to 3.
                const std::uint64_t lineEnd = start + i;
                return lineEnd == size || files.Truncate(file, lineEnd, error);
            }
        }
        end = start;
    }
    return size == 0 || files.Truncate(file, 0, error);
}

} // namespace

bool FileSystem::AppendLine(const std::string& path, std::span<const std::uint8_t> line, std::string& error) {
    const Handle file = OpenForAppending(path, error);
    if (file == invalidHandle) {
        return false;
    }
    std::uint64_t before = 0;
    // The size is taken after the cut, so undoing a failed write does not bring the partial line
    // back.
    bool written = CutPartialLastLine(*this, file, error) && Size(file, before, error);
    if (written && !Write(file, line, error)) {
        std::string ignored;
        Truncate(file, before, ignored);
        written = false;
    }
    std::string closeError;
    if (!Close(file, closeError) && written) {
        error = closeError;
        written = false;
    }
    return written;
}

bool FileSystem::ReplaceFile(const std::string& path, const std::string& tempPath, std::span<const std::uint8_t> bytes,
                             std::string& error) {
    const Handle file = Create(tempPath, error);
    if (file == invalidHandle) {
        return false;
    }
    // Synced before the rename; otherwise a power cut could leave the new name on a file whose
    // bytes never reached the device.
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
