#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// The files the game keeps on the device, one system call per operation so that a caller can
// order its steps safely (write a temporary file, sync it, then rename it over the real one)
// and a test can stop a sequence between any two steps. Errors come back as false plus a
// message; nothing throws.
class FileSystem {
public:
    using Handle = int;
    static constexpr Handle invalidHandle = -1;

    enum class ReadResult { Read, Missing, Failed };

    virtual ~FileSystem() = default;

    // The whole file, if it holds at most `byteLimit` bytes. Missing is a file that is not there
    // (not an error); a larger file is Failed, with nothing of it read or allocated for, so that
    // a damaged file of any size costs no more than the limit.
    virtual ReadResult ReadAll(const std::string& path, std::size_t byteLimit, std::vector<std::uint8_t>& bytes,
                               std::string& error) = 0;
    virtual bool Exists(const std::string& path) = 0;

    // Creates the file, or empties an existing one, for writing.
    virtual Handle Create(const std::string& path, std::string& error) = 0;
    // Opens the file for writing at its end, creating it when it is missing.
    virtual Handle OpenForAppending(const std::string& path, std::string& error) = 0;
    virtual bool Write(Handle file, std::span<const std::uint8_t> bytes, std::string& error) = 0;
    // The size of an open file in bytes.
    virtual bool Size(Handle file, std::uint64_t& size, std::string& error) = 0;
    // Reads up to bytes.size() bytes from `offset` of a file open for appending; `got` says how
    // many there were.
    virtual bool ReadAt(Handle file, std::uint64_t offset, std::span<std::uint8_t> bytes, std::size_t& got,
                        std::string& error) = 0;
    // Cuts an open file to its first `size` bytes.
    virtual bool Truncate(Handle file, std::uint64_t size, std::string& error) = 0;
    // Waits until the written bytes are on the storage device.
    virtual bool Sync(Handle file, std::string& error) = 0;
    virtual bool Close(Handle file, std::string& error) = 0;

    // Replaces `to` (if it exists) by `from` in one step.
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    virtual bool Delete(const std::string& path, std::string& error) = 0;

    // Creates the folder and its missing parents; true when it exists afterwards.
    virtual bool CreateFolder(const std::string& path, std::string& error) = 0;
    // True when files can be created in the folder.
    virtual bool IsWritableFolder(const std::string& path) = 0;
    // Makes a rename inside the folder durable.
    virtual bool SyncFolder(const std::string& path, std::string& error) = 0;

    // Writes `bytes` to `tempPath`, syncs it and renames it over `path`, so that `path` holds
    // either its old contents or all of the new ones; the temporary file is gone on failure.
    bool ReplaceFile(const std::string& path, const std::string& tempPath, std::span<const std::uint8_t> bytes,
                     std::string& error);

    // Appends `line` (which ends with its line end) to the file at `path`, creating it, so that
    // the file holds whole lines only: a partial last line that an interrupted append left
    // behind is cut off first, and an append that fails part-way (a full disk) is cut off again.
    bool AppendLine(const std::string& path, std::span<const std::uint8_t> line, std::string& error);

    // The device's own files (POSIX). Never null.
    static FileSystem& Local();
};

} // namespace Engine
