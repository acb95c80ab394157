/*
 * Compares the engine's MD5 with two independent sources: the published test suite and OpenSSL's
 * digest over random messages. Digests are turned into hex text first, so a mismatch is readable
 * in the test output.
 */
#include "engine/services/Md5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Two digits per byte, so 0x0c gives "0c" and the text is 32 characters long. The buffer's third
// char holds snprintf's closing zero.
std::string Hex(const Engine::Md5::Digest& digest) {
    std::string text;
    char pair[3];
    for (std::uint8_t byte : digest) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}

// The test suite of RFC 1321, appendix A.5.
TEST(Md5, MatchesTheTestSuiteOfItsDefinition) {
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [message, digest] : suite) {
        EXPECT_EQ(Hex(Engine::Md5::Hash(std::string_view(message))), digest) << '"' << message << '"';
    }
}

TEST(Md5, HashesEmbeddedZeroBytes) {
    // The explicit length matters: without it the string would end at the zero byte and hold just
    // "a".
    const std::string withZero("a\0b", 3);
    EXPECT_NE(Hex(Engine::Md5::Hash(withZero)), Hex(Engine::Md5::Hash(std::string_view("a"))));
    EXPECT_EQ(Hex(Engine::Md5::Hash(withZero)), "70350f6027bce3713f6b76473084309b");
}

// Every length around the padding's block boundaries (55, 56, 63, 64, 119, 120 bytes) and a few
// blocks beyond, in random bytes, against OpenSSL's digest.
TEST(Md5, AgreesWithOpenSslAtEveryLengthAcrossTheBlockBoundaries) {
    // A fixed seed gives the same messages on each run, so a failing length can be reproduced.
    std::mt19937 random(1321);
    std::vector<std::uint8_t> bytes;
    for (std::size_t length = 0; length <= 300; ++length) {
        Engine::Md5::Digest expected{};
        unsigned int expectedLength = 0;
        ASSERT_EQ(EVP_Digest(bytes.data(), bytes.size(), expected.data(), &expectedLength, EVP_md5(), nullptr), 1);
        EXPECT_EQ(Hex(Engine::Md5::Hash(bytes)), Hex(expected)) << length << " bytes";
        // The message grows after the comparison, so the empty one is tested too and each message
        // extends the one before.
        bytes.push_back(static_cast<std::uint8_t>(random()));
    }
}

} // namespace
