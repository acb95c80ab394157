/*
 * Bakes a scratch content folder and compares the files before and after, byte for byte. The order
 * matters: a check that must not write, then the real bake, then a second check that must find
 * nothing left to change. After that the baked files are loaded again, to show that they kept
 * their meaning and that scene copies still follow their template. The resource cache is emptied
 * before each reload, or the objects could come from memory instead of the files just written.
 */
#include "ContentTestSupport.h"

#include "engine/content/ContentBaker.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Scene.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace {

using Engine::ContentBaker::FileReport;
using Engine::ContentBaker::Outcome;

// Maps each file's path, relative to the root and with forward slashes, to its bytes. The reports
// use the same form of path, so one key looks up both. Reading in binary keeps line endings as
// they are on disk.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            files[entry.path().lexically_relative(root).generic_string()] = text.str();
        }
    }
    return files;
}

// Indexes the reports for lookup by path. Two reports for one path would collapse into the later
// one, which the size check in the test would then notice.
std::map<std::string, FileReport> ByPath(const std::vector<FileReport>& reports) {
    std::map<std::string, FileReport> byPath;
    for (const FileReport& report : reports) {
        byPath[report.path] = report;
    }
    return byPath;
}

// The hand-written fixtures are not in their baked form; a few cannot be baked at all.
TEST(ContentBaker, ChecksWithoutWritingBakesWhatItCanAndThenFindsNothingStale) {
    ContentTest::ScratchContent content("baker");
    content.Write("data/Notes.json", R"({"title": "not content"})");
    content.Write("data/Broken.json", R"({"type": "ContentCurve", "fields": {"points": [1, "two"]}})");
    const auto authored = Snapshot(content.root());

    auto checked = ByPath(Engine::ContentBaker::BakeAll(false));
    EXPECT_EQ(Snapshot(content.root()), authored) << "a check writes nothing";
    // Every .json file has a report, and only those.
    EXPECT_EQ(checked.size(), authored.size() - 1);
    // This text file is the one entry that the snapshot has beyond the reports.
    EXPECT_EQ(checked.count("data/curves/README.txt"), 0u);

    struct Refused {
        const char* path;
        const char* says;
    };
    const Refused refused[] = {
        {"data/Notes.json", "content/data/Notes.json: not a scene"},
        {"data/Broken.json", "content/data/Broken.json: ContentCurve.points[1]"},
    };
    for (const Refused& file : refused) {
        ASSERT_EQ(checked.count(file.path), 1u) << file.path;
        EXPECT_EQ(checked[file.path].outcome, Outcome::Failed) << file.path;
        // A search backwards from position 0 can match only there, so this asks whether the error
        // starts with the text. The rest of the line is left open.
        EXPECT_EQ(checked[file.path].error.rfind(file.says, 0), 0u) << checked[file.path].error;
    }
    EXPECT_EQ(checked["templates/Pickup.json"].outcome, Outcome::Changed);
    EXPECT_EQ(checked["scenes/Fields.json"].outcome, Outcome::Changed);
    EXPECT_EQ(checked["scenes/Copies.json"].outcome, Outcome::Changed);
    EXPECT_EQ(checked["scenes/Small.json"].outcome, Outcome::Changed);

    const auto written = ByPath(Engine::ContentBaker::BakeAll(true));
    const auto baked = Snapshot(content.root());
    for (const auto& [path, report] : written) {
        // The check has to predict what the writing run does, file by file, failures included.
        EXPECT_EQ(report.outcome, checked[path].outcome) << path;
        if (report.outcome != Outcome::Changed) {
            EXPECT_EQ(baked.at(path), authored.at(path)) << path << " was left alone";
        } else {
            EXPECT_NE(baked.at(path), authored.at(path)) << path;
        }
    }
    EXPECT_EQ(baked.size(), authored.size()) << "no temporary file is left behind";

    // Baking has to be stable: baking its own output gives the same bytes, or files would show as
    // stale forever.
    for (const auto& [path, report] : ByPath(Engine::ContentBaker::BakeAll(false))) {
        EXPECT_NE(report.outcome, Outcome::Changed) << path << " is stale right after baking";
    }
    // Baked files still say what they said (the cache held the template as the scenes found it).
    Engine::Resources::UnloadAll();
    auto* pickup = Engine::Resources::Load<ContentTest::Counter>("templates/Pickup");
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->step, 5);
    // The reference inside the template still leads to the child's component in this same loaded
    // template, not just to some object of that type.
    EXPECT_EQ(pickup->partner, pickup->sceneObject()->GetChildObject(0)->GetComponent<ContentTest::Counter>());
    EXPECT_NE(baked.at("scenes/Small.json").find("\"survivesLoads\": true"), std::string::npos);

    // The baked scene still copies the template: a change to the template reaches it.
    std::string templateObject = baked.at("templates/Pickup.json");
    const std::string step = "\"step\": 5";
    // Stops here if the text is not found, because replacing at npos would throw.
    ASSERT_NE(templateObject.find(step), std::string::npos) << templateObject;
    // Only the template's file is rewritten, with 8 for 5. The baked scene stays as it is, so a
    // new value in it can come only from the template.
    content.Write("templates/Pickup.json", templateObject.replace(templateObject.find(step), step.size(), "\"step\": 8"));
    Engine::Resources::UnloadAll();
    Engine::Scene scene("Copies", Engine::Scene::Kind::Templates);
    std::string error;
    ASSERT_TRUE(Engine::SceneFile::LoadScene("scenes/Copies.json", scene, error)) << error;
    Engine::SceneObject* copy = scene.FindRoot("Pickup");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<ContentTest::Counter>()->step, 8);
    // The position is the copy's own and does not come from the changed step, so both sources have
    // to be combined.
    EXPECT_TRUE(Engine::Vec::Equal(copy->transform()->localPosition(), {5.0f, 0.0f, 0.0f}));
    // A copy nested below another object gets the change as well as one at the root.
    EXPECT_EQ(scene.FindRoot("Holder")->GetChildObject(0)->GetComponent<ContentTest::Counter>()->step, 8);
}

} // namespace
