#pragma once

// Engine-internal: where content files live and how one is read. Paths in content files and in
// the loading calls are relative to the content root, with '/' separators; messages show a
// file as the root folder's name followed by that path ("content/scenes/Game.json").

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace Engine::ContentFiles {

// The deepest nesting of arrays and objects a content file may have. Deeper files are refused
// while they are parsed, before anything walks them.
inline constexpr int maxNesting = 1024;

void SetRoot(std::string folder);
const std::string& root();

// The path normalised (for a file, ".json" added when there is no extension); false when it is
// empty, absolute or leaves the content root.
bool Normalize(std::string_view path, std::string& normalized, std::string& error, bool file = true);
// The file on disk for a normalised path.
std::string FullPath(const std::string& normalized);
// The file as shown in messages (the content folder itself for an empty path).
std::string Display(const std::string& normalized);

// Reads and parses a file. On failure `error` is one line: "content/x.json: cannot open the
// file", "...: malformed JSON at line 3, column 7: <reason>" or "...: nested more than 1024
// levels deep at line 1, column 1025".
bool Read(const std::string& normalized, nlohmann::ordered_json& out, std::string& error);
// Parses text already read; `display` names it in the message.
bool Parse(const std::string& text, const std::string& display, nlohmann::ordered_json& out,
           std::string& error);

} // namespace Engine::ContentFiles
