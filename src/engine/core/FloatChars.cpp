#include "engine/core/FloatChars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <version>

#if defined(__cpp_lib_to_chars)
#include <charconv>
#endif

namespace Engine::FloatChars {


namespace {

template <class T> T ReadBack(const char* text);
template <> float ReadBack<float>(const char* text) { return std::strtof(text, nullptr); }
template <> double ReadBack<double>(const char* text) { return std::strtod(text, nullptr); }

char* Copy(char* first, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(first, text, length);
    return first + length;
}

// The fewest significant digits that read back as `value` (positive, finite): printf's digits
// are the correctly rounded ones, so the first count that reads back gives to_chars' digits.
template <class T> char* WriteShortest(char* first, T value, int maxDigits) {
    char scientific[40];
    int digits = 1;
    for (; digits < maxDigits; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        if (ReadBack<T>(scientific) == value) {
            break;
        }
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    // "d.ddde+XX": the digits without the point, and the exponent.
    char significant[24] = {};
    int count = 0;
    const char* at = scientific;
    for (; *at != 'e'; ++at) {
        if (*at != '.') {
            significant[count++] = *at;
        }
    }
    const int exponent = std::atoi(at + 1);
    // Scientific as to_chars writes it: the exponent has at least two digits.
    char asScientific[40];
    int length = 0;
    asScientific[length++] = significant[0];
    if (count > 1) {
        asScientific[length++] = '.';
        std::memcpy(asScientific + length, significant + 1, static_cast<std::size_t>(count - 1));
        length += count - 1;
    }
    length += std::snprintf(asScientific + length, sizeof asScientific - static_cast<std::size_t>(length), "e%c%02d",
                            exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    // Fixed, when it is no longer than scientific (to_chars prefers it on a tie): every digit of
    // a whole number, a point inside the digits, or zeros before them.
    const int fixedLength = exponent >= count - 1 ? exponent + 1 : exponent >= 0 ? count + 1 : count + 1 - exponent;
    if (fixedLength <= length) {
        char* out = first;
        if (exponent >= count - 1) {
            // printf's exact integer digits: as long as the shortest digits padded with zeros,
            // and the closest text of that length, which to_chars writes.
            char whole[48];
            const int written = std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
            std::memcpy(out, whole, static_cast<std::size_t>(written));
            return out + written;
        }
        if (exponent >= 0) {
            std::memcpy(out, significant, static_cast<std::size_t>(exponent + 1));
            out += exponent + 1;
            *out++ = '.';
            std::memcpy(out, significant + exponent + 1, static_cast<std::size_t>(count - exponent - 1));
            return out + (count - exponent - 1);
        }
        *out++ = '0';
        *out++ = '.';
        for (int zero = 0; zero < -exponent - 1; ++zero) {
            *out++ = '0';
        }
        std::memcpy(out, significant, static_cast<std::size_t>(count));
        return out + count;
    }
    std::memcpy(first, asScientific, static_cast<std::size_t>(length));
    return first + length;
}

template <class T> char* ShortestOf(char* first, T value, int maxDigits) {
    if (std::isnan(value)) {
        return Copy(first, std::signbit(value) ? "-nan" : "nan");
    }
    if (std::signbit(value)) {
        *first++ = '-';
        value = -value;
    }
    if (std::isinf(value)) {
        return Copy(first, "inf");
    }
    if (value == T(0)) {
        *first = '0';
        return first + 1;
    }
    return WriteShortest(first, value, maxDigits);
}

} // namespace

char* ShortestFromPrintf(char* first, float value) {
    return ShortestOf(first, value, 9);
}

char* ShortestFromPrintf(char* first, double value) {
    return ShortestOf(first, value, 17);
}

char* FixedFromPrintf(char* first, double value, int decimals) {
    if (std::isnan(value)) {
        return Copy(first, std::signbit(value) ? "-nan" : "nan");
    }
    if (std::isinf(value)) {
        return Copy(first, value < 0.0 ? "-inf" : "inf");
    }
    const int written = std::snprintf(first, 340, "%.*f", std::clamp(decimals, 0, 17), value);
    return first + std::max(written, 0);
}

#if defined(__cpp_lib_to_chars)

char* Shortest(char* first, float value) {
    return std::to_chars(first, first + 32, value).ptr;
}

char* Shortest(char* first, double value) {
    return std::to_chars(first, first + 32, value).ptr;
}

char* Fixed(char* first, double value, int decimals) {
    return std::to_chars(first, first + 340, value, std::chars_format::fixed, decimals).ptr;
}

#else

char* Shortest(char* first, float value) {
    return ShortestFromPrintf(first, value);
}

char* Shortest(char* first, double value) {
    return ShortestFromPrintf(first, value);
}

char* Fixed(char* first, double value, int decimals) {
    return FixedFromPrintf(first, value, decimals);
}

#endif

} // namespace Engine::FloatChars
