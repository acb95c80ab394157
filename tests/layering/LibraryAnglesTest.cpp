// The simulation takes its angle functions from engine/math/Trigonometry.h, never from the C
// library or from GLM functions that call it: C libraries disagree in the last bit, so a single
// library sine makes the desktop and the browser play the same seed to different ends. Only code
// whose numbers never reach the simulation may call the library: the backend (and its shaders),
// the audio mixer and synthesiser, and the sprite tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folders below src/ whose results only reach the screen, the speakers or image files.
const std::vector<std::string> exemptFolders = {"engine/backend", "engine/audio", "app/sprites"};

bool IsExempt(const std::string& relative) {
    return std::any_of(exemptFolders.begin(), exemptFolders.end(),
                       [&](const std::string& folder) { return relative.rfind(folder + "/", 0) == 0; });
}

// Every "file:line" under `root` (a src/ folder) that calls a library angle function outside a
// comment.
std::vector<std::string> FindLibraryAngleCalls(const fs::path& root) {
    static const std::regex call(
        R"((^|[^\w:.>]|std::)(sin|cos|tan|asin|acos|atan|atan2|hypot|sinh|cosh|tanh|asinh|acosh|atanh)[fl]?\s*\()"
        R"(|\bglm::(sin|cos|tan|asin|acos|atan|angleAxis|eulerAngles|angle|axis|slerp|rotate|perspective|pitch|yaw|roll)\b)");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
            continue;
        }
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        if (IsExempt(relative)) {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string code = line.substr(0, line.find("//"));
            if (std::regex_search(code, call)) {
                found.push_back(relative + ":" + std::to_string(number));
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(LibraryAngles, FindsLibraryCallsButNotOursCommentsOrExemptFolders) {
    const fs::path root = fs::temp_directory_path() / ("chute_angles_" + std::to_string(std::random_device{}()));
    fs::remove_all(root);
    const auto write = [&](const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    };
    write("game/Bad.cpp", "float a = std::sin(x);\nfloat b = atan2f(y, x) + cos (x);\n");
    write("engine/math/Bad.h", "return glm::angleAxis(a, v);\n");
    write("utilities/Fine.cpp", "float a = Engine::Scalar::Sin(x); // not std::sin(x)\nv.cosine(); q.tan(1);\n");
    write("engine/backend/Shader.cpp", "const char* s = \"sin(p)\";\n");
    write("app/sprites/main.cpp", "float a = std::cos(x);\n");

    EXPECT_EQ(FindLibraryAngleCalls(root),
              (std::vector<std::string>{"engine/math/Bad.h:1", "game/Bad.cpp:1", "game/Bad.cpp:2"}));
    fs::remove_all(root);
}

TEST(LibraryAngles, TheSimulationCallsNone) {
    for (const auto& call : FindLibraryAngleCalls(fs::path(CHUTE_SOURCE_DIR) / "src")) {
        ADD_FAILURE() << call << " calls a library angle function; use engine/math/Trigonometry.h";
    }
}

} // namespace
