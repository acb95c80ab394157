#include "engine/content/ContentFiles.h"

#include "engine/core/MessageText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

namespace Engine::ContentFiles {
namespace {

std::string& Root() {
    static std::string folder = [] {
        const char* configured = std::getenv("CHUTE_CONTENT_DIR");
        return std::string(configured != nullptr && *configured != '\0' ? configured : "content");
    }();
    return folder;
}

// The line and column of a byte offset, both counted from 1.
void LineAndColumn(const std::string& text, std::size_t offset, std::size_t& line, std::size_t& column) {
    line = 1;
    column = 1;
    const std::size_t end = offset < text.size() ? offset : text.size();
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

using json = nlohmann::ordered_json;

// Builds the document as the parser reads it, with two checks the plain parse lacks: nesting
// deeper than maxNesting is refused as soon as it is met (every walk of a document, ours and the
// library's copies and writes, goes as deep as the document), and a parse error keeps the offset
// where it happened (the library's out-of-range errors, such as 1e400, carry none).
class DocumentBuilder {
public:
    explicit DocumentBuilder(json& out) : _dom(out, false) {}

    bool null() { return _dom.null(); }
    bool boolean(bool value) { return _dom.boolean(value); }
    bool number_integer(json::number_integer_t value) { return _dom.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return _dom.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return _dom.number_float(value, text);
    }
    bool string(json::string_t& value) { return _dom.string(value); }
    bool binary(json::binary_t& value) { return _dom.binary(value); }
    bool key(json::string_t& value) { return _dom.key(value); }
    bool start_object(std::size_t size) { return Deeper() && _dom.start_object(size); }
    bool end_object() {
        --_depth;
        return _dom.end_object();
    }
    bool start_array(std::size_t size) { return Deeper() && _dom.start_array(size); }
    bool end_array() {
        --_depth;
        return _dom.end_array();
    }
    // `offset` is that of the byte after the last one read: a syntax error is shown at the last
    // byte, a number out of range at its first.
    template <class Failure>
    bool parse_error(std::size_t offset, const std::string& token, const Failure& failure) {
        _failed = true;
        const std::size_t back =
            std::is_same_v<Failure, nlohmann::detail::out_of_range> ? std::max<std::size_t>(token.size(), 1) : 1;
        _offset = offset >= back ? offset - back : 0;
        _reason = failure.what();
        return false;
    }

    bool tooDeep() const { return _tooDeep; }
    bool failed() const { return _failed; }
    std::size_t offset() const { return _offset; }
    const std::string& reason() const { return _reason; }

private:
    bool Deeper() {
        if (++_depth > maxNesting) {
            _tooDeep = true;
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> _dom;
    int _depth = 0;
    bool _tooDeep = false;
    bool _failed = false;
    std::size_t _offset = 0;
    std::string _reason;
};

// The offset of the first bracket that opens nesting level `level` (the text parsed that far).
std::size_t OffsetOfLevel(const std::string& text, int level) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth == level) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." ->
// "syntax error ..."; "[json.exception.out_of_range.406] number overflow ..." -> "number overflow ...".
std::string ReasonOf(std::string reason) {
    if (const std::size_t tag = reason.find("] "); reason.rfind("[json.exception.", 0) == 0 && tag != std::string::npos) {
        reason.erase(0, tag + 2);
    }
    if (reason.rfind("parse error", 0) == 0) {
        if (const std::size_t colon = reason.find(": "); colon != std::string::npos) {
            reason.erase(0, colon + 2);
        }
    }
    // The reason quotes what was last read, which may be a whole long string.
    return MessageText::OneLine(MessageText::Shorten(reason, 200));
}

std::string At(const std::string& text, std::size_t offset) {
    std::size_t line = 0;
    std::size_t column = 0;
    LineAndColumn(text, offset, line, column);
    return "at line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

void SetRoot(std::string folder) {
    Root() = std::move(folder);
}

const std::string& root() {
    return Root();
}

bool Normalize(std::string_view path, std::string& normalized, std::string& error, bool file) {
    std::filesystem::path relative = std::filesystem::path(std::string(path)).lexically_normal();
    if (path.empty() || relative.empty() || relative.is_absolute() || relative.has_root_name()) {
        error = MessageText::Quote(path) + " is not a path inside the content folder";
        return false;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            error = MessageText::Quote(path) + " leaves the content folder";
            return false;
        }
    }
    if (file && !relative.has_extension()) {
        relative += ".json";
    }
    normalized = relative.generic_string();
    return true;
}

std::string FullPath(const std::string& normalized) {
    return (std::filesystem::path(Root()) / normalized).string();
}

std::string Display(const std::string& normalized) {
    std::filesystem::path folder = std::filesystem::path(Root()).lexically_normal();
    std::string name =
        folder.has_filename() ? folder.filename().string() : folder.parent_path().filename().string();
    if (normalized.empty()) {
        return name.empty() ? std::string(".") : name;
    }
    // A path named by a file may hold anything; a real one is shown as it is.
    const std::string shown = MessageText::Printable(normalized, 200);
    return name.empty() ? shown : name + "/" + shown;
}

bool Parse(const std::string& text, const std::string& display, nlohmann::ordered_json& out,
           std::string& error) {
    json parsed;
    DocumentBuilder builder(parsed);
    bool parsedWhole = false;
    try {
        parsedWhole = json::sax_parse(text, &builder);
    } catch (const std::exception& failure) {
        error = display + ": malformed JSON: " + MessageText::OneLine(MessageText::Shorten(failure.what(), 200));
        return false;
    }
    if (builder.tooDeep()) {
        error = display + ": nested more than " + std::to_string(maxNesting) + " levels deep " +
                At(text, OffsetOfLevel(text, maxNesting + 1));
        return false;
    }
    if (!parsedWhole || builder.failed()) {
        error = display + ": malformed JSON " + At(text, builder.offset()) + ": " + ReasonOf(builder.reason());
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool Read(const std::string& normalized, nlohmann::ordered_json& out, std::string& error) {
    const std::string display = Display(normalized);
    std::error_code code;
    const std::string full = FullPath(normalized);
    if (!std::filesystem::is_regular_file(full, code)) {
        error = display + ": cannot open the file";
        return false;
    }
    std::ifstream file(full, std::ios::binary);
    if (!file) {
        error = display + ": cannot open the file";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        error = display + ": cannot read the file";
        return false;
    }
    return Parse(text.str(), display, out, error);
}

} // namespace Engine::ContentFiles
