/*
 * Passes file calls on to FileSystem::Local and remembers whether one that can change the data
 * folder was made, so that the folder is copied to the browser's storage only when needed. Calls
 * that just read go straight through; the others pass through Noted, which raises the one flag
 * BrowserStorage keeps. FlushIfWritten tests that flag and Flush lowers it. A change made by
 * another route than files() needs its own call of NoteWritten.
 */
#include "engine/backend/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

namespace Engine::Backend {
namespace {

// The device's files, with every call that changes them noted.
class NotingFileSystem final : public FileSystem {
public:
    ReadResult ReadAll(const std::string& path, std::size_t byteLimit, std::vector<std::uint8_t>& bytes,
                       std::string& error) override {
        return local().ReadAll(path, byteLimit, bytes, error);
    }
    bool Exists(const std::string& path) override { return local().Exists(path); }
    Handle Create(const std::string& path, std::string& error) override {
        return Noted(local().Create(path, error));
    }
    Handle OpenForAppending(const std::string& path, std::string& error) override {
        return Noted(local().OpenForAppending(path, error));
    }
    bool Write(Handle file, std::span<const std::uint8_t> bytes, std::string& error) override {
        return Noted(local().Write(file, bytes, error));
    }
    bool Size(Handle file, std::uint64_t& size, std::string& error) override { return local().Size(file, size, error); }
    bool ReadAt(Handle file, std::uint64_t offset, std::span<std::uint8_t> bytes, std::size_t& got,
                std::string& error) override {
        return local().ReadAt(file, offset, bytes, got, error);
    }
    bool Truncate(Handle file, std::uint64_t size, std::string& error) override {
        return Noted(local().Truncate(file, size, error));
    }
    // Sync and Close count as changes too: a file written in one frame and closed in the next
    // raises the flag in both.
    bool Sync(Handle file, std::string& error) override { return Noted(local().Sync(file, error)); }
    bool Close(Handle file, std::string& error) override { return Noted(local().Close(file, error)); }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        return Noted(local().Rename(from, to, error));
    }
    bool Delete(const std::string& path, std::string& error) override { return Noted(local().Delete(path, error)); }
    bool CreateFolder(const std::string& path, std::string& error) override {
        return Noted(local().CreateFolder(path, error));
    }
    bool IsWritableFolder(const std::string& path) override { return local().IsWritableFolder(path); }
    bool SyncFolder(const std::string& path, std::string& error) override {
        return Noted(local().SyncFolder(path, error));
    }

private:
    static FileSystem& local() { return FileSystem::Local(); }
    // The device call has already run when this is entered, since its result is the argument. The
    // flag is raised whatever that result is, because a failed call may still have changed part of
    // a file.
    template <class T> static T Noted(T result) {
        BrowserStorage::NoteWritten();
        return result;
    }
};

} // namespace

FileSystem& BrowserStorage::files() {
    static NotingFileSystem files;
    return files;
}

void BrowserStorage::Flush() {
    // Lowered before the copy is asked for, so a write noted from here on raises it again and gets
    // a flush of its own.
    _written = false;
    // The page's flush (web/storage.js) serialises Emscripten's FS.syncfs calls.
    EM_ASM({ Module.chuteFlushStorage(); });
}

void BrowserStorage::FlushIfWritten() {
    if (_written) {
        Flush();
    }
}

} // namespace Engine::Backend
