// The engine and the game speak their own words: names that came from elsewhere and were renamed
// stay out of the code, the tests, the benchmarks, the content and the docs. The words are spelt
// here in pieces so that this file does not hold them itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One entry of the search list. The search looks for the word anywhere in a line, with no word
// boundaries, so a longer identifier that contains it is a hit too.
struct RetiredWord {
    std::string word;
    // False needs the exact case; true compares lower-cased text on both sides.
    bool anyCase;
};

// Adjacent literals are joined when compiled, so an entry holds the whole word at run time though
// no source line does; a new entry must be split the same way. Entries may overlap: the last one
// contains the fifth, so a line with the longer word is reported twice.
const std::vector<RetiredWord>& RetiredWords() {
    static const std::vector<RetiredWord> words = {
        {"Mono" "Behaviour", false},       {"Math" "f", false},
        {"DontDestroy" "OnLoad", false},   {"Init" "State", false},
        {"Awa" "ke", false},               {"Late" "Update", false},
        {"isActive" "AndEnabled", false},  {"Instan" "tiate", false},
        {"FindObject" "OfType", false},    {"FindObjects" "OfType", false},
        {"OnTrigger" "Enter", false},      {"OnTrigger" "Stay", false},
        {"OnTrigger" "Exit", false},       {"OnAfter" "Deserialize", false},
        {"OnBefore" "Serialize", false},   {"IPointer" "DownHandler", false},
        {"IPointer" "UpHandler", false},   {"IPointer" "ClickHandler", false},
        {"IBegin" "DragHandler", false},   {"IDrag" "Handler", false},
        {"IEnd" "DragHandler", false},     {"OnPopulate" "Mesh", false},
        {"PlayOne" "Shot", false},         {"WaitFor" "Seconds", false},
        {"Game" "Object", false},          {"pre" "fab", true},
        {"Texture" "2D", false},           {"Matrix" "4x4", false},
        {"PropertyTo" "ID", false},        {"QueryTrigger" "Interaction", false},
        {"spatial" "Blend", false},        {"Activation" "Track", false},
        {"RunLate" "Updates", false},      {"SendTrigger" "Enter", false},
        {"hookBefore" "Awa" "ke", false},
    };
    return words;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // tolower is undefined for negative values other than EOF, and bytes above 127 are
        // negative where char is signed, so each goes through unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Picks the files worth reading by exact, case-sensitive extension, dot included; images and other
// binaries are left out.
bool IsText(const fs::path& path) {
    static const std::vector<std::string> extensions = {".h", ".cpp", ".json", ".md", ".txt", ".cmake",
                                                        ".sh", ".py", ".js", ".html", ".glsl"};
    const std::string extension = path.extension().string();
    for (const auto& known : extensions) {
        if (extension == known) {
            return true;
        }
    }
    return path.filename() == "CMakeLists.txt";
}

// Every "file:line: word" where a retired word appears under the given folders of `root`.
std::vector<std::string> FindRetiredWords(const fs::path& root, const std::vector<std::string>& folders) {
    std::vector<std::string> found;
    for (const auto& folder : folders) {
        // Iterating a folder that does not exist would throw, so an absent one adds nothing.
        if (!fs::exists(root / folder)) {
            continue;
        }
        std::vector<fs::path> files;
        // An entry may also name a single file, such as README.md; it is read without asking
        // IsText.
        if (fs::is_regular_file(root / folder)) {
            files.push_back(root / folder);
        } else {
            for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
                if (entry.is_regular_file() && IsText(entry.path())) {
                    files.push_back(entry.path());
                }
            }
        }
        for (const auto& file : files) {
            std::ifstream in(file);
            std::string line;
            // Counts from 1, as editors do, and moves on only after the whole word list was tried
            // on the line.
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string lower = Lower(line);
                for (const auto& retired : RetiredWords()) {
                    // In any case, "Pre" "Fabs" becomes lower case and still contains the entry,
                    // plural or not.
                    const bool hit = retired.anyCase ? lower.find(Lower(retired.word)) != std::string::npos
                                                     : line.find(retired.word) != std::string::npos;
                    if (hit) {
                        std::ostringstream where;
                        where << fs::relative(file, root).string() << ":" << number << ": " << retired.word;
                        // A word gives one entry per line however often it occurs there, spelt as
                        // in the list and not as in the file.
                        found.push_back(where.str());
                    }
                }
            }
        }
    }
    return found;
}

TEST(Vocabulary, FindsRetiredWordsInAnyCaseWhereAsked) {
    // The random suffix keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("chute_vocabulary_" + std::to_string(std::random_device{}()));
    fs::remove_all(root);
    fs::create_directories(root / "src/engine");
    // Each temporary stream closes at the end of its statement, so the text is on disk before the
    // search. The fixtures are split as well, because the tests folder is itself searched below.
    std::ofstream(root / "src/engine/Bad.h") << "class Game" "Object;\n";
    std::ofstream(root / "src/engine/Worse.json") << "{\"Pre" "Fabs\": 1}\n";
    std::ofstream(root / "src/engine/Fine.cpp") << "// a scene object cloned from a template\n";
    // Holds a retired word, but its extension is not a text one, so it must not be reported.
    std::ofstream(root / "src/engine/Picture.png") << "Game" "Object\n";

    auto found = FindRetiredWords(root, {"src"});
    // Directory iteration has no specified order, so the hits are sorted before they are compared.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"src/engine/Bad.h:1: Game" "Object",
                                               "src/engine/Worse.json:1: pre" "fab"}));
    fs::remove_all(root);
}

TEST(Vocabulary, TheTreeUsesNoRetiredWords) {
    // Each hit becomes a failure of its own, so one run lists every place to change.
    for (const auto& hit : FindRetiredWords(CHUTE_SOURCE_DIR, {"src", "tests", "bench", "content", "docs", "scripts", "README.md"})) {
        ADD_FAILURE() << hit;
    }
}

} // namespace
