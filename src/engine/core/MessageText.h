#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from outside the program (a file's keys, names, ids, paths) put into a message. A message
// is one line a person can read, whatever the text holds: control characters are escaped and
// long text is cut, saying how long it was.
namespace Engine::MessageText {

// How many characters of a quoted name, key or path a message keeps.
inline constexpr std::size_t quoteLimit = 80;

// The text in double quotes, escaped and cut: "first\nline", "aaaa..." (5000000 characters).
std::string Quote(std::string_view text, std::size_t limit = quoteLimit);
// The same without the surrounding quotes, for a part of a quoted path (quotes inside are still
// escaped): first\nline, aaaa... (5000000 characters).
std::string Printable(std::string_view text, std::size_t limit = quoteLimit);
// The first `limit` characters and the length when the text is longer; nothing escaped.
std::string Shorten(std::string_view text, std::size_t limit);
// Control characters escaped, nothing else changed; a line that has none comes back as it is.
std::string OneLine(std::string_view message);
bool IsOneLine(std::string_view message);

} // namespace Engine::MessageText
