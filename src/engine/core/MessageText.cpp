/*
 * Makes outside text fit for a one-line message. Quote and Printable share Escape, which first
 * cuts the raw text and then escapes what was kept, so limits count characters of the source and
 * not of the escaped output. Shorten only cuts, and OneLine only escapes. Lengths are counted in
 * UTF-8 characters, so a cut never splits a multi-byte character.
 */
#include "engine/core/MessageText.h"

#include <cstdio>

namespace Engine::MessageText {
namespace {

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// UTF-8 continuation bytes do not start a character.
bool StartsCharacter(unsigned char c) {
    return (c & 0xc0) != 0x80;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += StartsCharacter(static_cast<unsigned char>(c)) ? 1 : 0;
    }
    return count;
}

// The bytes of the first `limit` characters; npos when the text has no more than that.
std::size_t CutAfter(std::string_view text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The counter moves only on bytes that start a character. With limit 3, "abcd" gives 3,
        // the index of the fourth character, while "abc" runs out first and gives npos, so a text
        // of exactly the limit is not cut.
        if (StartsCharacter(static_cast<unsigned char>(text[i])) && characters++ == limit) {
            return i;
        }
    }
    return std::string_view::npos;
}

void AppendEscaped(std::string& out, char c, bool quotes) {
    switch (c) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    case '"':
    case '\\':
        // Without `quotes`, both characters pass through unchanged.
        if (quotes) {
            out += '\\';
        }
        out += c;
        return;
    default:
        break;
    }
    if (IsControl(static_cast<unsigned char>(c))) {
        char code[8];
        // The cast to unsigned char comes first so that a negative char is not sign-extended; byte
        // 0x1b becomes \x1b, which with its terminator needs 5 of the 8 bytes.
        std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += code;
    } else {
        out += c;
    }
}

std::string LengthNote(std::string_view text) {
    return " (" + std::to_string(CharacterCount(text)) + " characters)";
}

// Escaped (quotes and backslashes too, so that a quoted text reads back) and cut; `quoted` puts the kept part in double quotes before the length note.
std::string Escape(std::string_view text, std::size_t limit, bool quoted) {
    const std::size_t cut = CutAfter(text, limit);
    const std::string_view kept = cut == std::string_view::npos ? text : text.substr(0, cut);
    std::string out;
    out.reserve(kept.size() + 32);
    if (quoted) {
        out += '"';
    }
    for (char c : kept) {
        AppendEscaped(out, c, true);
    }
    // The dots go inside the quotes and the note outside. With limit 2, a quoted abc becomes
    // "ab..." (3 characters), the count being that of the whole text.
    if (cut != std::string_view::npos) {
        out += "...";
    }
    if (quoted) {
        out += '"';
    }
    if (cut != std::string_view::npos) {
        out += LengthNote(text);
    }
    return out;
}

} // namespace

std::string Quote(std::string_view text, std::size_t limit) {
    return Escape(text, limit, true);
}

std::string Printable(std::string_view text, std::size_t limit) {
    return Escape(text, limit, false);
}

std::string Shorten(std::string_view text, std::size_t limit) {
    const std::size_t cut = CutAfter(text, limit);
    if (cut == std::string_view::npos) {
        return std::string(text);
    }
    return std::string(text.substr(0, cut)) + "..." + LengthNote(text);
}

bool IsOneLine(std::string_view message) {
    for (char c : message) {
        if (IsControl(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Backslashes already present are left alone, so a second pass changes nothing, and the result
// satisfies IsOneLine.
std::string OneLine(std::string_view message) {
    std::string out;
    out.reserve(message.size() + 8);
    for (char c : message) {
        if (IsControl(static_cast<unsigned char>(c))) {
            AppendEscaped(out, c, false);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace Engine::MessageText
