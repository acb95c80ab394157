#pragma once

#include "utilities/InsertionOrderedMap.h"
#include "utilities/SaveFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace Utilities {

// A save file that a player cannot read or edit casually: every key is stored as its MD5 text,
// every integer XOR a fresh random mask (kept under a second hashed key), and the file ends with
// a digest over the stored values, so an edited or damaged file is noticed and read as empty.
// Strings are kept as plain text. The file ("<name>.dat" in the data folder) is read once, when
// the store is made, and written back whole by Save, through "<name>_temp.dat", which then
// replaces the real file in one rename: an interrupted save leaves the old file or the new one.
//
// Reads go through caches by plain key, so each key is hashed and unmasked at most once, and a
// set that changes nothing costs nothing.
class ObfuscatedSaveFile final : public SaveFile {
public:
    // The scramble constants. Changing either makes every stored integer read as its default.
    static constexpr std::string_view maskSuffix = "~m";
    static constexpr std::int32_t maskLimit = 0x7FFFFFFF; // masks are drawn from [0, maskLimit)
    // A file larger than this is damaged (a real one holds a few small values): it reads as
    // empty without being read at all.
    static constexpr std::size_t fileByteLimit = 1 << 20;

    explicit ObfuscatedSaveFile(std::string_view name);

    // Written as the file's first field.
    std::int32_t versionNumber = 0;

    void Save() override;
    std::string GetString(std::string_view key, std::string_view returnDefault) override;
    void SetString(std::string_view key, std::string_view val) override;
    std::int32_t GetInt(std::string_view key, std::int32_t returnDefault) override;
    void SetInt(std::string_view key, std::int32_t val) override;
    std::int64_t GetLong(std::string_view key, std::int64_t returnDefault) override;
    void SetLong(std::string_view key, std::int64_t val) override;
    float GetFloat(std::string_view key, float returnDefault) override;
    void SetFloat(std::string_view key, float val) override;
    std::uint32_t GetUInt(std::string_view key, std::uint32_t returnDefault) override;
    void SetUInt(std::string_view key, std::uint32_t val) override;
    bool GetBool(std::string_view key, bool returnDefault) override;
    void SetBool(std::string_view key, bool val) override;
    DateTime GetDateTime(std::string_view key, DateTime returnDefault) override;
    void SetDateTime(std::string_view key, DateTime val) override;

    // Something changed since the file was read or last written.
    bool dirty() const { return _dirty; }
    const std::string& filePath() const { return _filePath; }
    const std::string& tempPath() const { return _tempPath; }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    template <class Value> using Cache = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

    void Load();
    void LogReadFailure(std::string_view message);
    void Clear();
    void SetIntValue(std::string_view key, std::int32_t val);
    std::int32_t GetIntValue(std::string_view key, std::int32_t returnDefault) const;
    void SetStringValue(std::string_view key, std::string_view val);
    std::string GetStringValue(std::string_view key, std::string_view returnDefault) const;

    std::string _filePath;
    std::string _tempPath;
    bool _dirty = false;
    Cache<std::int32_t> _loadedInts;
    Cache<std::int64_t> _loadedLongs;
    Cache<std::string> _loadedStrings;
    InsertionOrderedMap<std::int32_t> _intValues;
    InsertionOrderedMap<std::string> _stringValues;
};

} // namespace Utilities
