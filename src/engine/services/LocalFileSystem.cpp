/*
 * Implements the engine's FileSystem on POSIX descriptors and hands out one shared instance
 * through FileSystem::Local. Callers get a handle from Create or OpenForAppending, pass it to
 * Size, ReadAt, Truncate, Write and Sync, and give it up with Close, while the other methods work
 * on paths alone. Failures come back as a result with a text in `error`, made from errno right
 * after the failed call. Short reads and writes are continued in loops, so that callers need not
 * handle them.
 */
#include "engine/services/FileSystem.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

// Reads errno, so it has to run before a clean-up call such as close, which may change it.
std::string Describe(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// POSIX calls with the retries that interrupted calls need.
class LocalFileSystem final : public FileSystem {
public:
    ReadResult ReadAll(const std::string& path, std::size_t byteLimit, std::vector<std::uint8_t>& bytes,
                       std::string& error) override {
        // Emptied first, so that a missing file leaves no bytes of an earlier read. Missing sets
        // no error text; after Failed the buffer may hold part of the file.
        bytes.clear();
        const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0) {
            // Not there, or a part of its path is not a folder: either way there is no file.
            if (errno == ENOENT || errno == ENOTDIR) {
                return ReadResult::Missing;
            }
            error = Describe("cannot open", path);
            return ReadResult::Failed;
        }
        struct stat status {};
        // A folder can be opened for reading without an error, so the kind of file is checked
        // before its size is used.
        if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
            error = S_ISREG(status.st_mode) ? Describe("cannot read", path) : "not a file: " + path;
            ::close(file);
            return ReadResult::Failed;
        }
        const auto size = static_cast<std::uintmax_t>(status.st_size);
        // Checked before the buffer is made, so a huge file costs no memory. A file of exactly
        // byteLimit bytes is still read.
        if (size > byteLimit) {
            error = "too large: " + path + " holds " + std::to_string(size) + " bytes, at most " +
                    std::to_string(byteLimit) + " are read";
            ::close(file);
            return ReadResult::Failed;
        }
        // Never more than the file held when it was opened, however it grows while it is read.
        bytes.resize(static_cast<std::size_t>(size));
        std::size_t done = 0;
        // One read may bring fewer bytes than asked for, so each turn goes on after the `done`
        // bytes already there.
        while (done < bytes.size()) {
            const ssize_t got = ::read(file, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                error = Describe("cannot read", path);
                ::close(file);
                return ReadResult::Failed;
            }
            // The end came early: the file has shrunk since its size was taken. What was read
            // counts as its content, and the resize below cuts off the unused rest.
            if (got == 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);
        ::close(file);
        return ReadResult::Read;
    }

    bool Exists(const std::string& path) override { return ::access(path.c_str(), F_OK) == 0; }

    // O_TRUNC empties a file that is already there, so its old content is gone as soon as this
    // succeeds.
    Handle Create(const std::string& path, std::string& error) override {
        return Open(path, O_WRONLY | O_CREAT | O_TRUNC, "cannot create", error);
    }

    // O_APPEND puts each write at the end of the file at that moment. The handle can read as well,
    // which ReadAt needs.
    Handle OpenForAppending(const std::string& path, std::string& error) override {
        return Open(path, O_RDWR | O_CREAT | O_APPEND, "cannot open", error);
    }

    bool Size(Handle file, std::uint64_t& size, std::string& error) override {
        struct stat status {};
        if (::fstat(file, &status) != 0) {
            error = std::string("cannot read the size: ") + std::strerror(errno);
            return false;
        }
        size = static_cast<std::uint64_t>(status.st_size);
        return true;
    }

    // Reaching the end of the file is a success with a smaller `got`: 100 bytes asked for at
    // offset 950 of a 1000-byte file give true and 50. pread leaves the handle's own position
    // alone.
    bool ReadAt(Handle file, std::uint64_t offset, std::span<std::uint8_t> bytes, std::size_t& got,
                std::string& error) override {
        got = 0;
        while (got < bytes.size()) {
            const ssize_t read = ::pread(file, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read < 0) {
                error = std::string("cannot read: ") + std::strerror(errno);
                return false;
            }
            if (read == 0) {
                break;
            }
            got += static_cast<std::size_t>(read);
        }
        return true;
    }

    // Sets the length to exactly `size`: a longer file loses its end, a shorter one is filled up
    // with zero bytes.
    bool Truncate(Handle file, std::uint64_t size, std::string& error) override {
        int result;
        do {
            result = ::ftruncate(file, static_cast<off_t>(size));
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            error = std::string("cannot truncate: ") + std::strerror(errno);
            return false;
        }
        return true;
    }

    // When this returns false, the first `done` bytes may already be in the file; they are not
    // taken back here.
    bool Write(Handle file, std::span<const std::uint8_t> bytes, std::string& error) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t wrote = ::write(file, bytes.data() + done, bytes.size() - done);
            if (wrote < 0 && errno == EINTR) {
                continue;
            }
            if (wrote <= 0) {
                error = std::string("cannot write: ") + std::strerror(errno);
                return false;
            }
            done += static_cast<std::size_t>(wrote);
        }
        return true;
    }

    // Write only hands the bytes to the system; this waits until they have been passed on to the
    // disk.
    bool Sync(Handle file, std::string& error) override {
        if (::fsync(file) != 0) {
            error = std::string("cannot sync: ") + std::strerror(errno);
            return false;
        }
        return true;
    }

    // An interrupted close counts as done, because on Linux the descriptor is released by then and
    // its number may already belong to another file.
    bool Close(Handle file, std::string& error) override {
        // A failed close may still have released the descriptor: it is never closed twice.
        if (::close(file) != 0 && errno != EINTR) {
            error = std::string("cannot close: ") + std::strerror(errno);
            return false;
        }
        return true;
    }

    // An existing `to` is replaced in one step, so a reader finds either the old file or the new
    // one. Both paths have to be on the same file system.
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            error = Describe("cannot rename", from) + " to " + to;
            return false;
        }
        return true;
    }

    // A file that is not there counts as deleted, so the call can be repeated.
    bool Delete(const std::string& path, std::string& error) override {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            error = Describe("cannot delete", path);
            return false;
        }
        return true;
    }

    bool CreateFolder(const std::string& path, std::string& error) override {
        std::error_code code;
        std::filesystem::create_directories(path, code);
        // This check decides, not the result of create_directories, which is also false when the
        // folder was there before.
        if (std::filesystem::is_directory(path, code)) {
            return true;
        }
        error = "cannot create the folder " + path + (code ? ": " + code.message() : "");
        return false;
    }

    // Adding files to a folder takes the right to search it (X_OK) besides the right to write.
    bool IsWritableFolder(const std::string& path) override { return ::access(path.c_str(), W_OK | X_OK) == 0; }

    // A new or renamed file is an entry in its folder, and syncing the file alone need not make
    // that entry last through a power cut.
    bool SyncFolder(const std::string& path, std::string& error) override {
        const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) {
            error = Describe("cannot open the folder", path);
            return false;
        }
        const bool synced = ::fsync(folder) == 0;
        if (!synced) {
            error = Describe("cannot sync the folder", path);
        }
        ::close(folder);
        return synced;
    }

private:
    static Handle Open(const std::string& path, int flags, const char* what, std::string& error) {
        int file;
        do {
            // O_CLOEXEC keeps the descriptor from programs this process starts. The mode counts
            // only when the file is created, and the process's umask is taken off it.
            file = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
        } while (file < 0 && errno == EINTR);
        if (file < 0) {
            error = Describe(what, path);
            return invalidHandle;
        }
        return file;
    }
};

} // namespace

FileSystem& FileSystem::Local() {
    // Made on the first call and without fields of its own, so all callers can share it.
    static LocalFileSystem local;
    return local;
}

} // namespace Engine
