#pragma once

#include <string>
#include <vector>

namespace Engine {

// Baking content: a file is loaded and written back through the content writer, whose
// before-save hooks derive what authoring derives (the segments of a path, say). The text that
// comes out is the file's canonical form; a file whose text differs from it is stale. The bake
// tool (chute_bake) runs this over a content folder, and a test checks that the committed
// content is baked.
//
// Paths are content paths under the current content root (Resources::SetContentRoot). Each file
// is loaded afresh, apart from the cache, so baking never changes what the process has loaded.
namespace ContentBaker {

enum class Outcome {
    Unchanged, // the file is its baked text
    Changed,   // the file differs from its baked text (and, when writing, was rewritten)
    Failed,    // the file could not be baked (see the report's error); it is left alone
};

struct FileReport {
    std::string path; // content path, "templates/track/Straight.json"
    Outcome outcome = Outcome::Unchanged;
    std::string error; // for Failed: one line naming the file
};

// The baked text of one scene, template or data-asset file. False, with one line naming the file,
// when it cannot be loaded or written.
bool Bake(const std::string& path, std::string& text, std::string& error);

// Bakes every .json file below the content root, in path order. With `write`, each changed file
// is replaced by its baked text (through a temporary file, so a failed write leaves the old one);
// without, nothing is written. One report per file.
std::vector<FileReport> BakeAll(bool write);

} // namespace ContentBaker
} // namespace Engine
