#pragma once

#include "engine/core/BitCast.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Little-endian fields appended to a byte vector: the files the game writes itself (replays,
// ghosts) are made with it and read back with ByteReader.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& bytes) : _bytes(bytes) {}

    void U8(std::uint8_t value) { _bytes.push_back(value); }
    void U16(std::uint16_t value) {
        U8(static_cast<std::uint8_t>(value));
        U8(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            U8(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void U64(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8) {
            U8(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void I32(int value) { U32(static_cast<std::uint32_t>(value)); }
    void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
    void F64(double value) { U64(std::bit_cast<std::uint64_t>(value)); }
    // Byte by byte: GCC 12 at -O3 takes a range insert into the reserved vector for an overflow.
    void Bytes(std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes) {
            U8(byte);
        }
    }

private:
    std::vector<std::uint8_t>& _bytes;
};

} // namespace Engine
