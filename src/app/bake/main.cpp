// chute_bake [--check] [content-folder]
//
// Loads every scene, template and data asset under the content folder (by default
// $CHUTE_CONTENT_DIR, else ./content) and writes each back through the content writer, so that
// the data derived at authoring time (the segments of every path, the box of every track piece)
// is stored as the game will use it. With --check nothing is written: the tool lists the files
// whose baked text differs from what is stored and fails if there are any.
//
// Exit status: 0 when done (or, with --check, when everything is baked), 1 when a file is stale
// (--check) or cannot be baked, 2 for a wrong command line.

#include "engine/content/ContentBaker.h"
#include "engine/content/Resources.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: chute_bake [--check] [content-folder]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--check") {
            check = true;
        } else if (argument == "--help" || argument == "-h") {
            Usage();
            return 0;
        } else if (!argument.empty() && argument[0] == '-') {
            return Usage();
        } else if (folder.empty()) {
            folder = std::string(argument);
        } else {
            return Usage();
        }
    }
    if (!folder.empty()) {
        Engine::Resources::SetContentRoot(folder);
    }

    using Engine::ContentBaker::Outcome;
    int stale = 0;
    int failed = 0;
    int files = 0;
    for (const auto& report : Engine::ContentBaker::BakeAll(!check)) {
        files += report.path.empty() ? 0 : 1; // a folder that cannot be listed is no file
        if (report.outcome == Outcome::Failed) {
            ++failed;
            std::fprintf(stderr, "%s\n", report.error.c_str());
        } else if (report.outcome == Outcome::Changed) {
            ++stale;
            const std::string shown = Engine::Resources::contentRoot() + "/" + report.path;
            std::printf("%s %s\n", check ? "stale:" : "baked:", shown.c_str());
        }
    }
    const std::string& root = Engine::Resources::contentRoot();
    if (check) {
        std::printf("%s: %d files, %d stale, %d failed\n", root.c_str(), files, stale, failed);
        return stale > 0 || failed > 0 ? 1 : 0;
    }
    std::printf("%s: %d files, %d baked, %d failed\n", root.c_str(), files, stale, failed);
    return failed > 0 ? 1 : 0;
}
