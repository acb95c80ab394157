// Feeds arbitrary bytes to the save file's loader, as the file a player's device holds. Built
// only by scripts/fuzz (clang's libFuzzer); the normal tests replay its corpus.
#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FileSystem.h"
#include "utilities/ObfuscatedSaveFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Serves the fuzzer's input as every file that is read; nothing is ever written.
class InputFileSystem final : public Engine::FileSystem {
public:
    // Borrowed from the fuzzer and set again for each input; the bytes are not owned here.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    ReadResult ReadAll(const std::string&, std::size_t byteLimit, std::vector<std::uint8_t>& bytes,
                       std::string& error) override {
        // An input exactly at the limit is still read. A larger one is refused before anything is
        // copied, leaving the caller's bytes as they were.
        if (size > byteLimit) {
            error = "too large";
            return ReadResult::Failed;
        }
        bytes.assign(data, data + size);
        return ReadResult::Read;
    }
    bool Exists(const std::string&) override { return true; }
    Handle Create(const std::string&, std::string& error) override { return Refuse(error); }
    Handle OpenForAppending(const std::string&, std::string& error) override { return Refuse(error); }
    bool Write(Handle, std::span<const std::uint8_t>, std::string&) override { return false; }
    bool Size(Handle, std::uint64_t&, std::string&) override { return false; }
    bool ReadAt(Handle, std::uint64_t, std::span<std::uint8_t>, std::size_t&, std::string&) override { return false; }
    bool Truncate(Handle, std::uint64_t, std::string&) override { return false; }
    bool Sync(Handle, std::string&) override { return false; }
    bool Close(Handle, std::string&) override { return false; }
    bool Rename(const std::string&, const std::string&, std::string&) override { return false; }
    bool Delete(const std::string&, std::string&) override { return false; }
    // Reports success without making anything, unlike the calls that would change a file, which
    // fail.
    bool CreateFolder(const std::string&, std::string&) override { return true; }
    bool IsWritableFolder(const std::string&) override { return false; }
    bool SyncFolder(const std::string&, std::string&) override { return false; }

private:
    static Handle Refuse(std::string& error) {
        error = "read only";
        return invalidHandle;
    }
};

// Drops all log messages, which malformed input could otherwise produce on every run.
void Quiet(Engine::Log::Level, std::string_view) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static InputFileSystem files;
    // The setup runs once, on the first call. The file system is static as well, because its
    // address is handed over here and used by later calls.
    static const bool ready = [] {
        Engine::Log::SetSink(&Quiet);
        Engine::DataFolder::SetPath("/nonexistent-fuzz-folder");
        Engine::DataFolder::SetFileSystem(&files);
        return true;
    }();
    (void)ready;
    // Set before the save file is made, so the input is in place whenever the loader first reads.
    files.data = data;
    files.size = size;
    // A new object for each input keeps loaded values from carrying over to the next.
    Utilities::ObfuscatedSaveFile file("GameSaveData");
    // The values are ignored; the calls are there to run the loader and the lookup of each type.
    file.GetInt("highDistance", 0);
    file.GetLong("long", 0);
    file.GetString("text", "");
    return 0;
}
