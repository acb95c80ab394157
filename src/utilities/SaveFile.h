#pragma once

#include "utilities/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Utilities {

// A key/value store kept in one file. Getters return the default for a key with no value;
// Save writes the whole store back when something changed.
class SaveFile {
public:
    virtual ~SaveFile() = default;

    // Throws std::runtime_error when the file cannot be written; the changes are then kept
    // and written by the next Save that can.
    virtual void Save() = 0;
    virtual std::string GetString(std::string_view key, std::string_view returnDefault) = 0;
    virtual void SetString(std::string_view key, std::string_view val) = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t returnDefault) = 0;
    virtual void SetInt(std::string_view key, std::int32_t val) = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t returnDefault) = 0;
    virtual void SetLong(std::string_view key, std::int64_t val) = 0;
    virtual float GetFloat(std::string_view key, float returnDefault) = 0;
    virtual void SetFloat(std::string_view key, float val) = 0;
    virtual std::uint32_t GetUInt(std::string_view key, std::uint32_t returnDefault) = 0;
    virtual void SetUInt(std::string_view key, std::uint32_t val) = 0;
    virtual bool GetBool(std::string_view key, bool returnDefault) = 0;
    virtual void SetBool(std::string_view key, bool val) = 0;
    virtual DateTime GetDateTime(std::string_view key, DateTime returnDefault) = 0;
    virtual void SetDateTime(std::string_view key, DateTime val) = 0;

protected:
    SaveFile() = default;
    SaveFile(const SaveFile&) = default;
    SaveFile& operator=(const SaveFile&) = default;
};

} // namespace Utilities
