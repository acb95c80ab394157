/*
 * Computes the MD5 digest of a byte span held in memory. Hash folds each whole 64-byte block into
 * a state of four words, then builds the padded end in a local buffer and folds that with the same
 * function. The state is finally written out as 16 bytes, and the text overload goes through the
 * same path.
 */
#include "engine/services/Md5.h"

#include <bit>
#include <cstring>

namespace Engine {
namespace {

// The per-step shift amounts and sine-derived constants of RFC 1321, section 3.4.
constexpr std::uint32_t shifts[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};
constexpr std::uint32_t sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Built by shifts, so neither the host's byte order nor the alignment of `bytes` matters: 01 02 00
// 00 gives 0x0201, which is 513.
std::uint32_t LittleEndianWord(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// One 64-byte block folded into the state (RFC 1321, section 3.4).
void Fold(std::uint32_t state[4], const std::uint8_t* block) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        words[i] = LittleEndianWord(block + 4 * i);
    }
    std::uint32_t a = state[0];
    std::uint32_t b = state[1];
    std::uint32_t c = state[2];
    std::uint32_t d = state[3];
    // Each 16 steps have their own mixing and their own order of words. The factors 5, 3 and 7 are
    // odd, so each order takes all 16 words once: step 16 takes word 81 % 16 = 1, step 17 word 86
    // % 16 = 6.
    for (int step = 0; step < 64; ++step) {
        std::uint32_t mixed = 0;
        int word = 0;
        if (step < 16) {
            mixed = (b & c) | (~b & d);
            word = step;
        } else if (step < 32) {
            mixed = (d & b) | (~d & c);
            word = (5 * step + 1) % 16;
        } else if (step < 48) {
            mixed = b ^ c ^ d;
            word = (3 * step + 5) % 16;
        } else {
            mixed = c ^ (b | ~d);
            word = (7 * step) % 16;
        }
        // The sums are meant to wrap at 32 bits, which unsigned arithmetic guarantees.
        const std::uint32_t rotated = std::rotl(a + mixed + sines[step] + words[word], static_cast<int>(shifts[step]));
        // The order matters: each variable is read before it is overwritten, and b changes last
        // because c needs its old value.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    // Added to the old state, not put in its place, so each block's result depends on all blocks
    // before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

Md5::Digest Md5::Hash(std::span<const std::uint8_t> bytes) {
    std::uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    std::size_t whole = bytes.size() / 64;
    for (std::size_t block = 0; block < whole; ++block) {
        Fold(state, bytes.data() + 64 * block);
    }
    // The rest, a one bit, zeros to 56 bytes past a block's start and the length in bits: one
    // block, or two when the rest leaves no room for the length.
    std::uint8_t tail[128] = {};
    const std::size_t rest = bytes.size() - 64 * whole;
    // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
    if (rest > 0) {
        std::memcpy(tail, bytes.data() + 64 * whole, rest);
    }
    tail[rest] = 0x80;
    // After the rest, 1 byte for the mark and 8 for the length must fit: a rest of 55 makes
    // exactly 64, a rest of 56 makes 65 and needs a second block.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8u;
    // Lowest byte first: 3 bytes of input are 24 bits, so tail[56] is 24 and the seven bytes after
    // it are 0.
    for (int i = 0; i < 8; ++i) {
        tail[tailSize - 8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    for (std::size_t offset = 0; offset < tailSize; offset += 64) {
        Fold(state, tail + offset);
    }
    Digest digest{};
    for (int i = 0; i < 16; ++i) {
        // Each word gives four bytes, lowest first, on any host: digest byte 5 is bits 8 to 15 of
        // state[1].
        digest[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(state[i / 4] >> (8 * (i % 4)));
    }
    return digest;
}

// The characters are hashed as they are, without a terminating zero.
Md5::Digest Md5::Hash(std::string_view text) {
    return Hash(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace Engine
