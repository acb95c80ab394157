#pragma once

#include <cstddef>
#include <string_view>

namespace Engine {

// A line of text built in a fixed buffer, so labels that change every frame format their numbers
// without allocating:
//
//   Engine::TextBuffer line;
//   line.Format("HIGH SCORE: {0}m", distance);          // every "{0}" becomes the number
//   label->SetText(line.Clear().Append("x").Append(holes).view());
//
// What does not fit is cut off (truncated() tells); the buffer always holds whole characters of
// what was appended up to the cut.
class TextBuffer {
public:
    static constexpr std::size_t capacity = 128;

    TextBuffer& Clear();
    TextBuffer& Append(std::string_view text);
    TextBuffer& Append(char character);
    // In decimal, with a minus sign when negative.
    TextBuffer& Append(long long value);
    TextBuffer& Append(int value) { return Append(static_cast<long long>(value)); }
    // In fixed-point form with the given number of decimals (0 to 9), rounded to the nearest;
    // "nan", "inf" and "-inf" for values that are not finite.
    TextBuffer& AppendFixed(double value, int decimals);
    // Clears, then writes the pattern with each "{0}" replaced by the number.
    TextBuffer& Format(std::string_view pattern, long long value);

    std::string_view view() const { return std::string_view(_chars, _size); }
    std::size_t size() const { return _size; }
    bool truncated() const { return _truncated; }

private:
    char _chars[capacity];
    std::size_t _size = 0;
    bool _truncated = false;
};

} // namespace Engine
