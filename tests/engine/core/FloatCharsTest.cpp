/*
 * Compares the printf-based number writers in Engine::FloatChars with std::to_chars, character for
 * character. Two small helpers turn the shortest form from either side into a string, which is
 * checked for chosen edge values and for random bit patterns. The last test does the same for
 * fixed notation with a given number of decimals.
 */
#include "engine/core/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The web build writes floats with the printf path; the desktop's to_chars is its reference.
template <class T> std::string ToChars(T value) {
    char text[64];
    // to_chars writes no terminating zero, so the string has to end at the returned pointer.
    return std::string(+text, std::to_chars(text, text + sizeof text, value).ptr);
}

template <class T> std::string FromPrintf(T value) {
    char text[64];
    return std::string(+text, Engine::FloatChars::ShortestFromPrintf(text, value));
}

// Copies the bytes, since reading them through a cast pointer would be undefined. For a float only
// the first four bytes are taken, which on a little-endian machine are the low 32 bits.
template <class T> T FromBits(std::uint64_t bits) {
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(FloatChars, ShortestFromPrintfWritesWhatToCharsWritesForEdgeValues) {
    const float floats[] = {0.0f, -0.0f, 1.0f, 0.1f, -2.5f, 1e10f, 1e-10f, 123456790.0f, 16777216.0f, 1e21f, 1.5e-7f,
                            0.001f, 100.0f, 3.4028235e38f, std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 9.5f, 0.3f, 1234.5677f};
    for (float value : floats) {
        EXPECT_EQ(FromPrintf(value), ToChars(value)) << ToChars(value);
    }
    const double doubles[] = {0.1, 1e23, 5e-324, 1.7976931348623157e308, 123456789012345680.0, 0.000123, 1e16, 2.5};
    for (double value : doubles) {
        EXPECT_EQ(FromPrintf(value), ToChars(value)) << ToChars(value);
    }
}

TEST(FloatChars, ShortestFromPrintfWritesWhatToCharsWritesForRandomBitPatterns) {
    // The fixed seed gives the same patterns on each run, so a failure can be repeated.
    std::mt19937_64 random(2027);
    int mismatches = 0;
    // Both loops share the mismatch count: after five failures the rest is skipped, including the
    // doubles.
    for (int i = 0; i < 200000 && mismatches < 5; ++i) {
        const float value = FromBits<float>(random() & 0xFFFFFFFFu);
        // Only NaN differs from itself; such patterns are left out of the comparison.
        if (value != value) {
            continue;
        }
        if (FromPrintf(value) != ToChars(value)) {
            ++mismatches;
            ADD_FAILURE() << ToChars(value) << " written as " << FromPrintf(value);
        }
    }
    for (int i = 0; i < 50000 && mismatches < 5; ++i) {
        const double value = FromBits<double>(random());
        if (value != value) {
            continue;
        }
        if (FromPrintf(value) != ToChars(value)) {
            ++mismatches;
            ADD_FAILURE() << ToChars(value) << " written as " << FromPrintf(value);
        }
    }
}

TEST(FloatChars, FixedFromPrintfWritesWhatToCharsWritesWithDecimals) {
    // 1.005 and 2.675 have no exact binary form, while 0.5 with no decimals and 0.125 with two are
    // exact ties, so the rounding of both writers is compared as well.
    const double values[] = {0.0, -0.0, 0.5, 1.005, 2.675, -3.14159, 1234567.891, 1e300, 0.125, 99.995};
    for (double value : values) {
        for (int decimals : {0, 1, 2, 3, 9}) {
            // The longest text is 1e300 with nine decimals: 301 digits, the point and 9 more make
            // 311 characters.
            char expected[400];
            char actual[400];
            char* expectedEnd =
                std::to_chars(expected, expected + sizeof expected, value, std::chars_format::fixed, decimals).ptr;
            char* actualEnd = Engine::FloatChars::FixedFromPrintf(actual, value, decimals);
            EXPECT_EQ(std::string(actual, actualEnd), std::string(expected, expectedEnd)) << value << " " << decimals;
        }
    }
}

} // namespace
