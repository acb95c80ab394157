/*
 * Checks how arbitrary text is turned into a single readable line for messages, once with
 * surrounding quotes and once without. One table holds the input and its quoted form; the unquoted
 * expectation is derived from the quoted one, so both functions are held to the same escaping,
 * cutting and length note.
 */
#include "engine/core/MessageText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::MessageText::Printable;
using Engine::MessageText::Quote;

// `body` in quotes, then `tail`. Appended rather than concatenated to a literal: GCC 12 at -O3
// warns of a false overlap in `"literal" + std::string`.
std::string Quoted(const std::string& body, const char* tail = "\"") {
    // The count-and-character constructor gives a one-character string holding the opening quote;
    // the default tail supplies the closing one.
    std::string quoted(1, '"');
    quoted += body;
    quoted += tail;
    return quoted;
}

TEST(MessageText, QuotedTextIsEscapedAndCutToOneReadableLine) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    const std::vector<Case> cases = {
        {"Tube", "\"Tube\""},
        {"two\nlines\r\tand\x01\x7f", "\"two\\nlines\\r\\tand\\x01\\x7f\""},
        {"say \"hi\" \\ back", "\"say \\\"hi\\\" \\\\ back\""},
        {std::string(80, 'a'), Quoted(std::string(80, 'a'))},
        {std::string(81, 'a'), Quoted(std::string(80, 'a'), "...\" (81 characters)")},
        // Cut between characters, never inside one; the length counts characters.
        {std::string(79, 'a') + "\xc3\xa9\xc3\xa9", Quoted(std::string(79, 'a') + "\xc3\xa9", "...\" (81 characters)")},
        {std::string(100, '\n'), Quoted(
                                      [] {
                                          // The limit of 80 applies to source characters, not to
                                          // output: 80 escaped newlines take 160 characters in the
                                          // result and are still kept whole.
                                          std::string escaped;
                                          for (int i = 0; i < 80; ++i) {
                                              escaped += "\\n";
                                          }
                                          return escaped;
                                      }(),
                                      "...\" (100 characters)")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.quoted);
        EXPECT_EQ(Quote(row.text), row.quoted);
        // Drops the outer quotes from the expected text. The search runs from the end because the
        // body may hold escaped quotes, while the length note has none. For "Tube" the last quote
        // is at index 5, so four characters from index 1 remain and the tail is empty.
        EXPECT_EQ(Printable(row.text), row.quoted.substr(1, row.quoted.rfind('"') - 1) +
                                          row.quoted.substr(row.quoted.rfind('"') + 1));
    }
}

} // namespace
