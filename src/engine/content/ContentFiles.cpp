#include "engine/content/ContentFiles.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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

// The path in double quotes. Appended rather than concatenated from a literal: GCC 12 at -O3
// reports a false -Wrestrict overlap in `"literal" + std::string`.
std::string Quoted(std::string_view path) {
    std::string quoted(1, '"');
    quoted += path;
    quoted += '"';
    return quoted;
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
        error = Quoted(path) + " is not a path inside the content folder";
        return false;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            error = Quoted(path) + " leaves the content folder";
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
    return name.empty() ? normalized : name + "/" + normalized;
}

bool Parse(const std::string& text, const std::string& display, nlohmann::ordered_json& out,
           std::string& error) {
    try {
        out = nlohmann::ordered_json::parse(text);
        return true;
    } catch (const nlohmann::ordered_json::parse_error& failure) {
        std::size_t line = 0;
        std::size_t column = 0;
        // The reported byte is the one after the last that was read.
        LineAndColumn(text, failure.byte > 0 ? failure.byte - 1 : 0, line, column);
        std::string reason = failure.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
        const std::size_t colon = reason.find(": ");
        reason = colon != std::string::npos ? reason.substr(colon + 2) : reason;
        error = display + ": malformed JSON at line " + std::to_string(line) + ", column " +
                std::to_string(column) + ": " + reason;
    } catch (const std::exception& failure) {
        error = display + ": malformed JSON: " + failure.what();
    }
    return false;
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
