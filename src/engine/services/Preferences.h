#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Small settings kept across launches: integers by text key, in one file of the data folder
// ("preferences.json"). The file is read on first use and written, atomically, by Flush and
// when the program exits cleanly. A damaged file (not a JSON object, a value that is not a 32-bit
// integer, far too large) reads as no preferences at all, with one log line; a write that fails
// is logged and tried again at the next Flush.
class Preferences {
public:
    static constexpr std::string_view fileName = "preferences.json";
    static constexpr std::string_view tempFileName = "preferences_temp.json";
    // A file larger than this is damaged (a real one holds a few short lines): it reads as no
    // preferences without being read at all.
    static constexpr std::size_t fileByteLimit = 1 << 20;

    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Every stored key and its value, in key order.
    static std::vector<std::pair<std::string, int>> All();
    // Writes the file if anything changed since it was read or last written; false on failure.
    static bool Flush();

    // Flushes, then forgets what was read: the next use reads the file again (a new launch).
    static void Unload();
};

} // namespace Engine
