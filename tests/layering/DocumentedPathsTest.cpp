// The guides name files by path so that a reader can open them; when a file moves or goes, the
// guide must follow. Every path a guide cites in backticks (rooted at the repository: `src/...`,
// `content/...`) and every link to another file must exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CitedPath {
    std::string path;
    // A link's target is relative to the document; a backticked path to the repository.
    bool relativeToDocument = false;

    bool operator==(const CitedPath&) const = default;
};

// The folders at the repository's root that a cited path may start with.
bool StartsAtRepositoryRoot(const std::string& text) {
    static const std::vector<std::string> roots = {"src/", "tests/", "bench/", "content/", "docs/", "scripts/",
                                                   "cmake/"};
    for (const auto& root : roots) {
        if (text.rfind(root, 0) == 0) {
            return true;
        }
    }
    return false;
}

// The paths a Markdown text cites outside its fenced code blocks. A backticked span counts when it
// starts at a root folder and is a plain path (no spaces, wildcards or placeholders); a trailing
// ":line" is dropped. Links count unless they leave the repository or only name an anchor.
std::vector<CitedPath> CitedPaths(const std::string& markdown) {
    static const std::regex span("`([^`\\n]+)`");
    static const std::regex link("\\]\\(([^)#\\s]+)(#[^)]*)?\\)");
    static const std::regex lineSuffix(":[0-9]+(-[0-9]+)?$");
    std::vector<CitedPath> cited;
    std::istringstream lines(markdown);
    std::string line;
    bool inFence = false;
    while (std::getline(lines, line)) {
        if (line.rfind("```", 0) == 0) {
            inFence = !inFence;
            continue;
        }
        if (inFence) {
            continue;
        }
        for (std::sregex_iterator it(line.begin(), line.end(), span), end; it != end; ++it) {
            const std::string text = std::regex_replace((*it)[1].str(), lineSuffix, "");
            if (StartsAtRepositoryRoot(text) && text.find_first_of(" <>*{}$") == std::string::npos &&
                text.find("...") == std::string::npos) {
                cited.push_back({text, false});
            }
        }
        for (std::sregex_iterator it(line.begin(), line.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1].str();
            if (target.find("://") == std::string::npos && target.rfind("mailto:", 0) != 0) {
                cited.push_back({target, true});
            }
        }
    }
    return cited;
}

TEST(DocumentedPaths, CitesInlinePathsAndLinksButNotCodeBlocksOrPatterns) {
    const std::string text = "Open `src/game/UpdateOrders.h` and `src/game/tube/PlayerCharacterTube.h:58-67`.\n"
                             "See [the engine](engine.md#objects) and [the site](https://example.org).\n"
                             "Not paths: `build/src/app/bake/chute_bake`, `content/templates/*.json`,\n"
                             "`content/scenes/<Name>.json`, `src/... more`, `PlayerCharacterTube`, `scripts/test -R X`.\n"
                             "```\n"
                             "`src/inside/a/fence.h` [x](inside.md)\n"
                             "```\n"
                             "After it: `content/scenes/Game.json`\n";
    EXPECT_EQ(CitedPaths(text), (std::vector<CitedPath>{{"src/game/UpdateOrders.h", false},
                                                        {"src/game/tube/PlayerCharacterTube.h", false},
                                                        {"engine.md", true},
                                                        {"content/scenes/Game.json", false}}));
}

TEST(DocumentedPaths, EveryPathTheGuidesCiteExists) {
    const fs::path root(CHUTE_SOURCE_DIR);
    std::vector<fs::path> documents = {root / "README.md", root / "content" / "README.md"};
    for (const auto& entry : fs::directory_iterator(root / "docs")) {
        if (entry.path().extension() == ".md") {
            documents.push_back(entry.path());
        }
    }
    int checked = 0;
    for (const auto& document : documents) {
        std::ifstream in(document);
        ASSERT_TRUE(in) << document;
        std::stringstream text;
        text << in.rdbuf();
        for (const CitedPath& cited : CitedPaths(text.str())) {
            const fs::path resolved = (cited.relativeToDocument ? document.parent_path() : root) / cited.path;
            EXPECT_TRUE(fs::exists(resolved)) << fs::relative(document, root).string() << " cites " << cited.path
                                              << ", which does not exist";
            ++checked;
        }
    }
    // The guides do cite files: a reader that found none would pass whatever they say.
    EXPECT_GT(checked, 0);
}

} // namespace
