/*
 * Builds one byte sequence from the simulation version and the content files, sorted by relative
 * path, and hashes it with MD5, so the digest does not depend on where the content folder lies.
 */
#include "app/chute/GameVersion.h"

#include "engine/services/Md5.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace Chute {
namespace {

namespace fs = std::filesystem;

// The zero byte marks where a text ends; without it "ab" then "c" would give the same bytes as "a"
// then "bc".
void AppendText(std::vector<std::uint8_t>& bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

} // namespace

Engine::InputRecording::GameVersion GameVersionOf(const std::string& contentRoot) {
    std::vector<std::uint8_t> bytes;
    AppendText(bytes, "chute simulation " + std::to_string(simulationVersion));
    std::vector<fs::path> files;
    std::error_code failure;
    for (fs::recursive_directory_iterator it(contentRoot, failure), end; !failure && it != end; it.increment(failure)) {
        if (it->is_regular_file(failure)) {
            files.push_back(it->path());
        }
    }
    // The same files in the same order on every machine.
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const fs::path& file : files) {
        // generic_string writes forward slashes on every platform, so the names hash alike.
        names.push_back(file.lexically_relative(contentRoot).generic_string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        AppendText(bytes, name);
        std::ifstream file(fs::path(contentRoot) / name, std::ios::binary);
        const std::size_t before = bytes.size();
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        // The length closes the file's bytes: 5 bytes of content are followed by "5" and a zero.
        AppendText(bytes, std::to_string(bytes.size() - before));
    }
    return Engine::Md5::Hash(bytes);
}

} // namespace Chute
