// Every source file may include only headers of its own layer or of the layers below it, and
// only the backend and the executables may include the platform (SDL2, OpenGL) headers. Inside
// the engine and the game, the modules and subsystems are ranked too: a folder may include its
// own headers, its layer's root folder and the folders ranked below it, never one ranked above,
// so no two of them can need each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Walks a source tree, reads the include lines of its headers and sources as text, and collects
// those that break the layer rules. A file's layer is the first folder of its path; CheckTree
// finds it, decides whether platform headers are allowed and passes the file to CheckFile, which
// appends to a shared list. The fixture proves the checker on a small made-up tree, and the last
// test applies it to the real one. Each entry here spells out its permitted folders in full,
// itself included, so a new layer needs its own entry and a mention in those above it.
const std::map<std::string, std::set<std::string>> allowedLayers = {
    {"engine", {"engine"}},
    {"utilities", {"utilities", "engine"}},
    {"paths", {"paths", "utilities", "engine"}},
    {"recycling", {"recycling", "engine"}},
    {"tweening", {"tweening", "utilities", "engine"}},
    {"game", {"game", "tweening", "recycling", "paths", "utilities", "engine"}},
    {"app", {"app", "game", "tweening", "recycling", "paths", "utilities", "engine"}},
};

// Lowest first. The layer's root folder ("") holds what every folder of the layer may use; in the
// engine it holds the standard systems, which gather the modules, so it ranks near the top.
const std::map<std::string, std::vector<std::string>> rankedFolders = {
    {"engine", {"math", "core", "content", "physics", "render", "audio", "sequence", "ui", "water",
                "services", "input", "", "backend"}},
    {"game", {"", "sound", "settings", "track", "tube", "items", "body", "rider", "generation", "scenery", "results",
              "presentation", "ui", "play"}},
};

// The folder of a path below a ranked layer: "engine/core/Event.h" -> "core"; a file directly in
// the layer's folder -> "".
std::string FolderOf(const std::string& path) {
    const auto first = path.find('/');
    const auto second = path.find('/', first + 1);
    return second == std::string::npos ? std::string() : path.substr(first + 1, second - first - 1);
}

// Whether `from` (a file's path below src/) may include `header` inside their common layer.
bool RankAllows(const std::string& layer, const std::string& from, const std::string& header) {
    const auto ranks = rankedFolders.find(layer);
    if (ranks == rankedFolders.end()) {
        return true;
    }
    const auto& order = ranks->second;
    const auto rankOf = [&](const std::string& folder) {
        return std::find(order.begin(), order.end(), folder) - order.begin();
    };
    const auto own = rankOf(FolderOf(from));
    const auto included = rankOf(FolderOf(header));
    // An unranked folder is a new one: it must be given its place before it may include or be included.
    if (own == static_cast<long>(order.size()) || included == static_cast<long>(order.size())) {
        return false;
    }
    return included <= own;
}

// The pattern is anchored at the start: "SDL.h", "SDL2/SDL.h" and "GLES3/gl3.h" match, while a
// project path with such a name further in does not.
bool IsPlatformHeader(const std::string& header) {
    static const std::regex platform(R"(^(SDL2?/|SDL[_.]|GLES\d?/|GL/|EGL/|KHR/|glad/))");
    return std::regex_search(header, platform);
}

struct Violation {
    std::string file;
    std::string header;
};

// Checks one file's include lines against the rules of its layer and of its folder's rank.
void CheckFile(const fs::path& file, const std::string& relative, const std::string& layer, bool mayUsePlatform,
               std::vector<Violation>& violations) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(file);
    std::string line;
    const auto& allowed = allowedLayers.at(layer);
    while (std::getline(in, line)) {
        std::smatch match;
        if (!std::regex_search(line, match, includeLine)) {
            continue;
        }
        const std::string header = match[2];
        if (IsPlatformHeader(header)) {
            if (!mayUsePlatform) {
                violations.push_back({file.string(), header});
            }
            continue;
        }
        const auto slash = header.find('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::string root = header.substr(0, slash);
        if (allowedLayers.count(root) != 0 && allowed.count(root) == 0) {
            violations.push_back({file.string(), header});
        } else if (root == layer && !RankAllows(layer, relative, header)) {
            violations.push_back({file.string(), header});
        }
    }
}

std::vector<Violation> CheckTree(const fs::path& sourceRoot) {
    std::vector<Violation> violations;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const auto extension = entry.path().extension();
        if (extension != ".h" && extension != ".cpp") {
            continue;
        }
        const auto relative = fs::relative(entry.path(), sourceRoot);
        const std::string layer = relative.begin()->string();
        if (allowedLayers.count(layer) == 0) {
            continue;
        }
        const bool isBackend = relative.string().rfind("engine/backend/", 0) == 0;
        CheckFile(entry.path(), relative.generic_string(), layer, isBackend || layer == "app", violations);
    }
    return violations;
}

class LayeringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unique per run: several checkouts may run their suites at the same time on one machine,
        // and the random seed is 0 unless tests are shuffled.
        _root = fs::temp_directory_path() / ("chute_layering_" + std::to_string(std::random_device{}()));
        fs::remove_all(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    void Write(const std::string& relativePath, const std::string& text) {
        const auto path = _root / relativePath;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on file before
        // CheckTree reads it.
        std::ofstream(path) << text;
    }

    fs::path _root;
};

TEST_F(LayeringTest, FlagsIncludesOfHigherLayersHigherFoldersAndStrayPlatformHeaders) {
    Write("engine/core/Ok.h", "#include \"engine/math/Vector.h\"\n#include <vector>\n");
    Write("engine/core/Bad.cpp", "#include \"utilities/FloatRange.h\"\n");
    Write("utilities/Bad.h", "#include \"game/PlayerCharacterTube.h\"\n");
    Write("utilities/Ok.h", "#include \"engine/math/Scalar.h\"\n");
    Write("engine/render/Bad.cpp", "#include <SDL2/SDL.h>\n");
    Write("engine/backend/Ok.cpp", "#include <SDL2/SDL.h>\n#include <GLES3/gl3.h>\n");
    Write("recycling/Bad.cpp", "#include \"paths/ArcSplinePath.h\"\n");
    // Inside a layer: downwards, sideways within a folder and to the layer's root are fine.
    Write("engine/render/Ok.cpp", "#include \"engine/physics/Collider.h\"\n#include \"engine/render/Mesh.h\"\n");
    Write("engine/core/Up.cpp", "#include \"engine/physics/PhysicsWorld.h\"\n");
    Write("engine/math/Up.h", "#include \"engine/core/Event.h\"\n");
    Write("game/items/Ok.cpp", "#include \"game/tube/PlayerCharacterTube.h\"\n#include \"game/GameLayers.h\"\n");
    Write("game/track/Up.cpp", "#include \"game/tube/PlayerCharacterTube.h\"\n");
    Write("game/settings/Up.cpp", "#include \"game/ui/SoundButton.h\"\n");
    Write("game/GameLayers.cpp", "#include \"game/track/WaterTrack.h\"\n");
    Write("game/newfolder/Unranked.cpp", "#include \"game/GameLayers.h\"\n");

    std::set<std::string> flagged;
    for (const auto& violation : CheckTree(_root)) {
        flagged.insert(fs::relative(violation.file, _root).string());
    }
    EXPECT_EQ(flagged, (std::set<std::string>{"engine/core/Bad.cpp", "utilities/Bad.h", "engine/render/Bad.cpp",
                                              "recycling/Bad.cpp", "engine/core/Up.cpp", "engine/math/Up.h",
                                              "game/track/Up.cpp", "game/settings/Up.cpp", "game/GameLayers.cpp",
                                              "game/newfolder/Unranked.cpp"}));
}

TEST(Layering, SourceTreeFollowsTheLayers) {
    const auto violations = CheckTree(fs::path(CHUTE_SOURCE_DIR) / "src");
    for (const auto& violation : violations) {
        // One failure per violation, so a single run lists them all.
        ADD_FAILURE() << violation.file << " includes " << violation.header;
    }
    EXPECT_TRUE(violations.empty());
}

} // namespace
