#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Utilities {

// The bytes of a scrambled save file. Little-endian integers; a string is its UTF-8 byte count
// as an unsigned LEB128 number (7 bits a byte, lowest group first) and then the bytes:
//
//   int32 version | int64 saved-at ticks | int32 N | N x (string key, int32 value)
//   | int32 M | M x (string key, string value) | string digest
//
// The digest is the MD5 text of the digest text: the version, the ticks and every integer value
// in decimal, then every string value, in file order, with nothing between them.
struct SaveFileLayout {
    // A file that does not follow the layout; the message says where it went wrong.
    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    std::int32_t version = 0;
    std::int64_t savedAt = 0;
    std::vector<std::pair<std::string, std::int32_t>> intEntries;
    std::vector<std::pair<std::string, std::string>> stringEntries;
    std::string digest;

    // Reads the layout (bytes after the digest are ignored). Counts and lengths are checked
    // against the bytes left before anything is allocated for them, so a damaged file never
    // costs more memory than its own size. Throws FormatError.
    static SaveFileLayout Read(std::span<const std::uint8_t> bytes);
    // The file's bytes, with the digest of the entries (the `digest` field is not used).
    std::vector<std::uint8_t> Write() const;
    // The digest text of the entries as they stand.
    std::string DigestText() const;
};

} // namespace Utilities
