/*
 * Writes the MD5 digest of a text as hexadecimal, two characters for each byte.
 */
#include "utilities/TextDigest.h"

#include "engine/services/Md5.h"

namespace Utilities {

std::string TextDigest::GetHash(std::string_view str) {
    static constexpr char digits[] = "0123456789abcdef";
    const Engine::Md5::Digest digest = Engine::Md5::Hash(str);
    std::string text(digest.size() * 2, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // High half first, so a byte of 0x3F becomes "3f".
        text[2 * i] = digits[digest[i] >> 4];
        text[2 * i + 1] = digits[digest[i] & 0x0F];
    }
    return text;
}

} // namespace Utilities
