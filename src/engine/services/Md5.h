#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Engine {

// The MD5 message digest (RFC 1321), our own, so that every platform (the web build has no
// OpenSSL) computes the same digests with the same code. Not a protection against anyone who
// means harm: it only detects edited or damaged data.
class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    static Digest Hash(std::span<const std::uint8_t> bytes);
    static Digest Hash(std::string_view text);
};

} // namespace Engine
