#pragma once

// Helpers for tests of the platform services and the code that saves through them: a fresh data
// folder, and a file system that stops after a given number of steps.

#include "support/LogCapture.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace Testing {

// A fresh, empty folder made the data folder while it lives.
class TemporaryDataFolder {
public:
    TemporaryDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "chute-data-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        _path = pattern;
        _previous = Engine::DataFolder::path();
        Engine::DataFolder::SetPath(_path.string());
    }
    ~TemporaryDataFolder() {
        Engine::DataFolder::SetPath(_previous);
        std::error_code ignored;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(_path, ignored);
    }
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string File(std::string_view name) const { return (_path / name).string(); }
    bool Exists(std::string_view name) const { return std::filesystem::exists(_path / name); }

    std::vector<std::uint8_t> Read(std::string_view name) const {
        std::ifstream in(_path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(_path / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(std::string_view name, std::string_view text) const {
        std::ofstream out(_path / name, std::ios::binary | std::ios::trunc);
        out << text;
    }

private:
    std::filesystem::path _path;
    std::string _previous;
};

// Gives a whole test program a data folder of its own, so that nothing a test saves (a start-up
// hook's save file, analytics, preferences) reaches the user's real data folder. Register it once
// per test program: CHUTE_TEST_DATA_FOLDER();
class TemporaryDataFolderEnvironment : public ::testing::Environment {
public:
    ~TemporaryDataFolderEnvironment() override {
        // A forked child that exits never tears down: the folder is its parent's to remove.
        if (_owner != ::getpid()) {
            static_cast<void>(_folder.release());
        }
    }
    void SetUp() override {
        _owner = ::getpid();
        _folder = std::make_unique<TemporaryDataFolder>();
    }
    void TearDown() override { _folder.reset(); }

private:
    std::unique_ptr<TemporaryDataFolder> _folder;
    pid_t _owner = 0;
};

// The device's file system, except that it stops working for good after `stepsAllowed` steps
// that change the disk (create, open, write, sync, close, rename, delete): every later step
// fails. The disk is then left exactly as a process killed at that point would leave it.
// With `failOnlyOnce`, only the step after `stepsAllowed` fails (a full disk for one write).
// Reads and sizes are not steps.
class StoppingFileSystem final : public Engine::FileSystem {
public:
    static constexpr int unlimited = -1;
    int stepsAllowed = unlimited;
    bool failOnlyOnce = false;
    int stepsTaken = 0;
    // Every read throws what the allocator throws for a file larger than memory.
    bool readsThrow = false;
    // A write that fails writes its first half, as a full disk or a kill in the middle does.
    bool failedWritesWriteHalf = false;

    StoppingFileSystem() { Engine::DataFolder::SetFileSystem(this); }
    ~StoppingFileSystem() override { Engine::DataFolder::SetFileSystem(nullptr); }
    StoppingFileSystem(const StoppingFileSystem&) = delete;
    StoppingFileSystem& operator=(const StoppingFileSystem&) = delete;

    ReadResult ReadAll(const std::string& path, std::size_t byteLimit, std::vector<std::uint8_t>& bytes,
                       std::string& error) override {
        if (readsThrow) {
            throw std::bad_alloc();
        }
        return local().ReadAll(path, byteLimit, bytes, error);
    }
    bool Exists(const std::string& path) override { return local().Exists(path); }
    Handle Create(const std::string& path, std::string& error) override {
        return Step(error) ? local().Create(path, error) : invalidHandle;
    }
    Handle OpenForAppending(const std::string& path, std::string& error) override {
        return Step(error) ? local().OpenForAppending(path, error) : invalidHandle;
    }
    bool Write(Handle file, std::span<const std::uint8_t> bytes, std::string& error) override {
        if (!Step(error)) {
            if (failedWritesWriteHalf) {
                std::string ignored;
                local().Write(file, bytes.first(bytes.size() / 2), ignored);
            }
            return false;
        }
        return local().Write(file, bytes, error);
    }
    bool Size(Handle file, std::uint64_t& size, std::string& error) override { return local().Size(file, size, error); }
    bool ReadAt(Handle file, std::uint64_t offset, std::span<std::uint8_t> bytes, std::size_t& got,
                std::string& error) override {
        return local().ReadAt(file, offset, bytes, got, error);
    }
    bool Truncate(Handle file, std::uint64_t size, std::string& error) override {
        return Step(error) && local().Truncate(file, size, error);
    }
    bool Sync(Handle file, std::string& error) override { return Step(error) && local().Sync(file, error); }
    bool Close(Handle file, std::string& error) override {
        // A stopped process leaks its descriptors; the test process must not.
        const bool allowed = Step(error);
        std::string ignored;
        const bool closed = local().Close(file, allowed ? error : ignored);
        return allowed && closed;
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        return Step(error) && local().Rename(from, to, error);
    }
    bool Delete(const std::string& path, std::string& error) override {
        return Step(error) && local().Delete(path, error);
    }
    bool CreateFolder(const std::string& path, std::string& error) override { return local().CreateFolder(path, error); }
    bool IsWritableFolder(const std::string& path) override { return local().IsWritableFolder(path); }
    bool SyncFolder(const std::string& path, std::string& error) override {
        return Step(error) && local().SyncFolder(path, error);
    }

private:
    static Engine::FileSystem& local() { return Engine::FileSystem::Local(); }
    bool Step(std::string& error) {
        const bool fails = stepsAllowed != unlimited &&
                           (failOnlyOnce ? stepsTaken == stepsAllowed : stepsTaken >= stepsAllowed);
        ++stepsTaken;
        if (fails) {
            error = "stopped";
        }
        return !fails;
    }
};

} // namespace Testing

#define CHUTE_TEST_DATA_FOLDER()                                                                             \
    [[maybe_unused]] static ::testing::Environment* const chuteTestDataFolder =                              \
        ::testing::AddGlobalTestEnvironment(new ::Testing::TemporaryDataFolderEnvironment)
