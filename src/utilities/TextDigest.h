#pragma once

#include <string>
#include <string_view>

namespace Utilities {

// Text digests for the save file.
class TextDigest {
public:
    // The MD5 digest of the text's UTF-8 bytes as 32 lowercase hexadecimal digits.
    static std::string GetHash(std::string_view str);
};

} // namespace Utilities
