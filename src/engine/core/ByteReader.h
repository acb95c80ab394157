#pragma once

#include "engine/core/BitCast.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine {

// Little-endian fields read in order, as ByteWriter wrote them, from bytes whose size the caller
// has checked first (Has): reading past the end is never attempted.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t remaining() const { return _bytes.size() - _at; }
    bool Has(std::size_t count) const { return count <= remaining(); }

    std::uint8_t U8() { return _bytes[_at++]; }
    std::uint16_t U16() {
        const std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | U8() << 8);
    }
    std::uint32_t U32() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= static_cast<std::uint32_t>(U8()) << shift;
        }
        return value;
    }
    std::uint64_t U64() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 8) {
            value |= static_cast<std::uint64_t>(U8()) << shift;
        }
        return value;
    }
    int I32() { return static_cast<int>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    double F64() { return std::bit_cast<double>(U64()); }
    std::span<const std::uint8_t> Bytes(std::size_t count) {
        const auto bytes = _bytes.subspan(_at, count);
        _at += count;
        return bytes;
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

} // namespace Engine
