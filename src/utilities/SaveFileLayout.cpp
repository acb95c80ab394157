/*
 * Converts a save store between its bytes and the entry lists in memory. Read pulls the fields
 * through a ByteReader that only moves forward, so its calls must keep the order in which Write
 * emits them through a ByteWriter. Malformed input leaves Read as a FormatError. Read only stores
 * the digest it finds; comparing it with a hash of DigestText is a separate step, while Write
 * always computes a new one.
 */
#include "utilities/SaveFileLayout.h"

#include "utilities/TextDigest.h"

#include <cstring>
#include <limits>

namespace Utilities {
namespace {

// Every integer entry takes at least a one-byte key length and a four-byte value; every string
// entry at least two one-byte lengths.
constexpr std::size_t smallestIntEntry = 5;
constexpr std::size_t smallestStringEntry = 2;

// Walks bytes it does not own, so they must outlive the reader. Each read passes Need before it
// advances, which keeps _position within the span and the subtraction in left() from wrapping.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t left() const { return _bytes.size() - _position; }

    template <class Integer> Integer ReadInteger() {
        Need(sizeof(Integer));
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < sizeof(Integer); ++i) {
            // Shifting makes the result independent of the host's byte order: 2C 01 00 00 gives
            // 0x2C + 0x100 = 300.
            value |= static_cast<std::uint64_t>(_bytes[_position + i]) << (8 * i);
        }
        _position += sizeof(Integer);
        return static_cast<Integer>(value);
    }

    // A count of entries, each at least `smallestEntry` bytes long.
    std::size_t ReadCount(const char* what, std::size_t smallestEntry) {
        const std::int32_t count = ReadInteger<std::int32_t>();
        if (count < 0) {
            throw SaveFileLayout::FormatError(std::string("the ") + what + " count is negative");
        }
        // Dividing the bytes left cannot overflow, as multiplying the count could. With 12 bytes
        // left and 5-byte entries a count of 2 passes and 3 is refused, before the caller reserves
        // storage for it.
        if (static_cast<std::size_t>(count) > left() / smallestEntry) {
            throw SaveFileLayout::FormatError(std::string("the ") + what + " count is larger than the file");
        }
        return static_cast<std::size_t>(count);
    }

    std::string ReadString() {
        std::uint32_t length = 0;
        // Each byte adds seven bits, and a clear top bit ends the number: AC 02 gives 0x2C + (2 <<
        // 7) = 300.
        for (int shift = 0;; shift += 7) {
            // A shift above 28 means a sixth byte, more than a 32-bit length can need.
            if (shift > 28) {
                throw SaveFileLayout::FormatError("a string length is malformed");
            }
            const std::uint8_t byte = ReadInteger<std::uint8_t>();
            length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                // The fifth byte may carry only the top four bits, and lengths stay below 2^31.
                if (shift == 28 && (byte & 0x70) != 0) {
                    throw SaveFileLayout::FormatError("a string length is malformed");
                }
                break;
            }
        }
        // A fifth byte of 0x08 passes the check in the loop yet sets bit 31, so the limit is
        // tested here too.
        if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
            throw SaveFileLayout::FormatError("a string length is malformed");
        }
        Need(length);
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _position), length);
        _position += length;
        return text;
    }

private:
    void Need(std::size_t count) const {
        // Compared with what is left rather than added to _position, so a huge count cannot wrap
        // around.
        if (count > left()) {
            throw SaveFileLayout::FormatError("the file ends early");
        }
    }

    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
};

class ByteWriter {
public:
    template <class Integer> void WriteInteger(Integer value) {
        // A negative value is sign-extended here, and the loop keeps only its low bytes: an int32
        // of -1 becomes four FF bytes.
        const auto bits = static_cast<std::uint64_t>(value);
        for (std::size_t i = 0; i < sizeof(Integer); ++i) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }

    void WriteString(const std::string& text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            // The cast keeps the low eight bits and the OR marks that more follow, so 300 is
            // written as AC 02.
            bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t> bytes;
};

} // namespace

SaveFileLayout SaveFileLayout::Read(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    SaveFileLayout layout;
    layout.version = reader.ReadInteger<std::int32_t>();
    layout.savedAt = reader.ReadInteger<std::int64_t>();
    const std::size_t intCount = reader.ReadCount("integer", smallestIntEntry);
    layout.intEntries.reserve(intCount);
    for (std::size_t i = 0; i < intCount; ++i) {
        std::string key = reader.ReadString();
        const auto value = reader.ReadInteger<std::int32_t>();
        layout.intEntries.emplace_back(std::move(key), value);
    }
    const std::size_t stringCount = reader.ReadCount("string", smallestStringEntry);
    layout.stringEntries.reserve(stringCount);
    for (std::size_t i = 0; i < stringCount; ++i) {
        std::string key = reader.ReadString();
        std::string value = reader.ReadString();
        layout.stringEntries.emplace_back(std::move(key), std::move(value));
    }
    layout.digest = reader.ReadString();
    return layout;
}

// Entry order matters, since the values are simply joined: version 2, ticks 50, integers 7 and -1
// and the string "ab" give "2507-1ab".
std::string SaveFileLayout::DigestText() const {
    std::string text = std::to_string(version) + std::to_string(savedAt);
    for (const auto& entry : intEntries) {
        text += std::to_string(entry.second);
    }
    for (const auto& entry : stringEntries) {
        text += entry.second;
    }
    return text;
}

std::vector<std::uint8_t> SaveFileLayout::Write() const {
    ByteWriter writer;
    writer.WriteInteger(version);
    writer.WriteInteger(savedAt);
    writer.WriteInteger(static_cast<std::int32_t>(intEntries.size()));
    for (const auto& [key, value] : intEntries) {
        writer.WriteString(key);
        writer.WriteInteger(value);
    }
    writer.WriteInteger(static_cast<std::int32_t>(stringEntries.size()));
    for (const auto& [key, value] : stringEntries) {
        writer.WriteString(key);
        writer.WriteString(value);
    }
    writer.WriteString(TextDigest::GetHash(DigestText()));
    // A member of a local object is not moved implicitly on return; without std::move the buffer
    // would be copied.
    return std::move(writer.bytes);
}

} // namespace Utilities
