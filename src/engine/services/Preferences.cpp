/*
 * Mirrors a small JSON object of integers in one in-memory map. Lookups and changes go through
 * Loaded(), which reads the file on the first access and registers the flush at exit. SetInt and
 * DeleteKey mark the map dirty, and Flush writes the whole map back only when that mark is set.
 * Unload flushes and clears the loaded mark, so that the next access starts again from the file.
 */
#include "engine/services/Preferences.h"

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/services/DataFolder.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

namespace Engine {
namespace {

// `loaded` means a read was attempted, not that it succeeded. `dirty` means the map holds changes
// the file does not. std::less<> lets the map be searched by string_view without building a
// string.
struct Store {
    std::map<std::string, int, std::less<>> values;
    bool loaded = false;
    bool dirty = false;
};

// Built on first use. Loaded() calls this before it registers the exit handler, so the store is
// destroyed only after that handler has run.
Store& store() {
    static Store instance;
    return instance;
}

void FlushAtExit() {
    Preferences::Flush();
}

// A JSON number that is a whole number in the range of int. Numbers past the signed 64-bit
// range are read as unsigned: they are compared as such, never converted first.
bool IsInt(const nlohmann::json& value) {
    // Must come before the signed test, which is also true for unsigned numbers:
    // 18446744073709551615 read as signed would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    }
    return false;
}

// All or nothing: one bad value discards the entries already read. Parsing is told not to throw,
// so broken text arrives as a discarded value. The caller tells success from damage by `error`
// staying empty, since an empty map is also a valid result.
std::map<std::string, int, std::less<>> Parse(const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::map<std::string, int, std::less<>> values;
    const nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "not a JSON object";
        return {};
    }
    for (const auto& [key, value] : document.items()) {
        if (!IsInt(value)) {
            error = "the value of " + MessageText::Quote(key) + " is not a 32-bit integer";
            return {};
        }
        values.emplace(key, value.get<int>());
    }
    return values;
}

Store& Loaded() {
    Store& current = store();
    if (current.loaded) {
        return current;
    }
    // Set before the read, so a file that fails is tried and logged once, not at every lookup.
    current.loaded = true;
    current.dirty = false;
    current.values.clear();
    // What the flush at exit uses must outlive it: objects made before the handler is
    // registered are destroyed after it runs.
    DataFolder::path();
    DataFolder::files();
    // A static, so a load that follows Unload does not register the handler a second time.
    static const bool flushesAtExit = std::atexit(&FlushAtExit) == 0;
    (void)flushesAtExit;

    const std::string path = DataFolder::PathOf(Preferences::fileName);
    std::string error;
    // Whatever goes wrong while reading, the game goes on without stored preferences.
    try {
        std::vector<std::uint8_t> bytes;
        switch (DataFolder::files().ReadAll(path, Preferences::fileByteLimit, bytes, error)) {
        // Nothing was stored yet, which is no error, so nothing is logged.
        case FileSystem::ReadResult::Missing:
            break;
        case FileSystem::ReadResult::Failed:
            Log::Error("Stored preferences could not be read (" + error + "): using none");
            break;
        case FileSystem::ReadResult::Read:
            // Damage leaves the map empty but not dirty: the file stays as it is until a
            // preference changes and the next Flush replaces it.
            current.values = Parse(bytes, error);
            if (!error.empty()) {
                Log::Error("Stored preferences in " + path + " are damaged (" + error + "): using none");
            }
            break;
        }
    } catch (const std::exception& failure) {
        current.values.clear();
        Log::Error("Stored preferences could not be read (" + std::string(failure.what()) + "): using none");
    }
    return current;
}

} // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const Store& current = Loaded();
    const auto found = current.values.find(key);
    return found != current.values.end() ? found->second : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
    Store& current = Loaded();
    const auto found = current.values.find(key);
    if (found != current.values.end()) {
        // Storing the same value again does not mark the map dirty, so it causes no write.
        if (found->second == value) {
            return;
        }
        found->second = value;
    } else {
        current.values.emplace(std::string(key), value);
    }
    current.dirty = true;
}

bool Preferences::HasKey(std::string_view key) {
    return Loaded().values.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Store& current = Loaded();
    const auto found = current.values.find(key);
    if (found != current.values.end()) {
        current.values.erase(found);
        current.dirty = true;
    }
}

std::vector<std::pair<std::string, int>> Preferences::All() {
    const Store& current = Loaded();
    return {current.values.begin(), current.values.end()};
}

bool Preferences::Flush() {
    // Uses store() and not Loaded(): flushing preferences nobody has used must not read the file.
    Store& current = store();
    if (!current.loaded || !current.dirty) {
        return true;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : current.values) {
        document[key] = value;
    }
    // Bytes in a key that are not valid UTF-8 are replaced instead of making dump throw. This also
    // runs in the exit handler, where an escaping exception would terminate the program.
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    const bool written = DataFolder::ReplaceFile(
        DataFolder::PathOf(fileName), DataFolder::PathOf(tempFileName),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
    if (!written) {
        if (DataFolder::Ready()) { // an unusable folder said so once already
            Log::Error("Stored preferences could not be written (" + error + ")");
        }
        return false;
    }
    // Cleared only after a successful write, so a failed one is tried again by the next Flush.
    current.dirty = false;
    return true;
}

void Preferences::Unload() {
    // Must come first, because it writes from the map that is cleared below.
    Flush();
    Store& current = store();
    current.values.clear();
    current.loaded = false;
    current.dirty = false;
}

} // namespace Engine
