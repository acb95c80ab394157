#pragma once

#include "ContentTestTypes.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace ContentTest {

inline std::string FixtureRoot() {
    return std::string(CHUTE_TEST_DIR) + "/engine/content/fixtures";
}

// Collects the error lines logged while it lives.
class ErrorLog {
public:
    ErrorLog() : _previous(Engine::Log::SetSink(&Collect)) { Lines().clear(); }
    ~ErrorLog() { Engine::Log::SetSink(_previous); }
    const std::vector<std::string>& lines() const { return Lines(); }

private:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Collect(Engine::Log::Level level, std::string_view message) {
        if (level == Engine::Log::Level::Error) {
            Lines().emplace_back(message);
        }
    }
    Engine::Log::Sink _previous;
};

// A scratch copy of the fixtures in a fresh folder named "content", used as the content root
// while it lives, for tests that write files. The content cache is emptied when it comes and
// goes, so no test sees another's files.
class ScratchContent {
public:
    explicit ScratchContent(const std::string& name) {
        _base = std::filesystem::temp_directory_path() / ("chute-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_base);
        _root = _base / "content";
        std::filesystem::create_directories(_root);
        std::filesystem::copy(FixtureRoot(), _root, std::filesystem::copy_options::recursive);
        // What was loaded from another root (or by an earlier run of the same test) must not be
        // served from the cache under these paths.
        Engine::Resources::UnloadAll();
        Engine::Resources::SetContentRoot(_root.string());
    }
    ~ScratchContent() {
        Engine::Resources::UnloadAll();
        Engine::Resources::SetContentRoot(FixtureRoot());
        std::error_code ignored;
        std::filesystem::remove_all(_base, ignored);
    }
    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = _root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& root() const { return _root; }

private:
    std::filesystem::path _base;
    std::filesystem::path _root;
};

} // namespace ContentTest
