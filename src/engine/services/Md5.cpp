#include "engine/services/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Engine {

Md5::Digest Md5::Hash(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    unsigned int length = 0;
    // The one-shot form needs no context of its own, so nothing is left to free on any path.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size()) {
        throw std::runtime_error("the MD5 digest is not available");
    }
    return digest;
}

Md5::Digest Md5::Hash(std::string_view text) {
    return Hash(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace Engine
