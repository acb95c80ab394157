/*
 * Builds a line of text in a fixed array without allocating. Numbers are first written to a small
 * local array, and every piece then goes through Append(std::string_view), the one place that
 * checks the room left and records a cut.
 */
#include "engine/ui/TextBuffer.h"

#include "engine/core/FloatChars.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Engine {

TextBuffer& TextBuffer::Clear() {
    _size = 0;
    _truncated = false;
    return *this;
}

TextBuffer& TextBuffer::Append(std::string_view text) {
    std::size_t count = std::min(text.size(), capacity - _size);
    if (count < text.size()) {
        _truncated = true;
        // Never end on part of a UTF-8 sequence: drop its lead byte and continuation bytes.
        while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0u) == 0x80u) {
            // The byte at count is the first one left out; a continuation byte there means the cut
            // falls inside a character. With one byte of room, a two-byte character is dropped
            // whole.
            --count;
        }
    }
    std::copy_n(text.data(), count, _chars + _size);
    _size += count;
    return *this;
}

TextBuffer& TextBuffer::Append(char character) {
    return Append(std::string_view(&character, 1));
}

TextBuffer& TextBuffer::Append(long long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    // to_chars writes no terminating zero, so the length comes from its end pointer.
    return Append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

TextBuffer& TextBuffer::AppendFixed(double value, int decimals) {
    if (std::isnan(value)) {
        return Append("nan");
    }
    if (std::isinf(value)) {
        return Append(value < 0.0 ? "-inf" : "inf");
    }
    // Large enough for any finite double in fixed form with 9 decimals.
    char digits[340];
    const char* end = FloatChars::Fixed(digits, value, std::clamp(decimals, 0, 9));
    return Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

TextBuffer& TextBuffer::Format(std::string_view pattern, long long value) {
    Clear();
    constexpr std::string_view placeholder = "{0}";
    for (std::size_t at = 0;;) {
        const std::size_t found = pattern.find(placeholder, at);
        // For "{0}m" and 42 the pieces are "", "42" and "m".
        Append(pattern.substr(at, found == std::string_view::npos ? std::string_view::npos : found - at));
        if (found == std::string_view::npos) {
            break;
        }
        Append(value);
        at = found + placeholder.size();
    }
    return *this;
}

} // namespace Engine
