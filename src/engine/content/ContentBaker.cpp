/*
 * Loads content files and writes them back through SceneFile to get their canonical text. Bake
 * looks at the document's top-level keys to choose the scene, template or data-asset route, and
 * that route loads the file again by its path. BakeAll lists the .json files below the root, runs
 * Bake on each and compares the result with the stored bytes, replacing a file only when asked to.
 * Failures travel as false plus an error line, and Bake turns standard exceptions from a route
 * into the same.
 */
#include "engine/content/ContentBaker.h"

#include "engine/content/ContentFiles.h"
#include "engine/content/DataAsset.h"
#include "engine/content/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine::ContentBaker {
namespace {

using json = nlohmann::ordered_json;

bool BakeScene(const std::string& normalized, std::string& text, std::string& error) {
    // A scene that never runs: nothing in it is created while it is read and written.
    Scene scene("Bake", Scene::Kind::Templates);
    if (!SceneFile::LoadScene(normalized, scene, error)) {
        return false;
    }
    // The loader's error is passed on as it stands; only the writer's gets the file's name put in
    // front.
    if (!SceneFile::WriteScene(scene, text, error)) {
        error = ContentFiles::Display(normalized) + ": " + error;
        return false;
    }
    return true;
}

bool BakeTemplate(const std::string& normalized, std::string& text, std::string& error) {
    Scene templates("Bake", Scene::Kind::Templates);
    SceneObject* root = SceneFile::LoadTemplate(normalized, templates, error);
    if (root == nullptr) {
        return false;
    }
    if (!SceneFile::WriteTemplate(*root, text, error)) {
        error = ContentFiles::Display(normalized) + ": " + error;
        return false;
    }
    return true;
}

bool BakeDataAsset(const std::string& normalized, std::string& text, std::string& error) {
    DataAsset* asset = SceneFile::LoadDataAsset(normalized, error);
    if (asset == nullptr) {
        return false;
    }
    // As a load through Resources would.
    try {
        asset->OnAfterLoad();
    } catch (...) {
        // The asset is destroyed by hand on both ways out, the exception's included, as nothing
        // else here releases it.
        Object::DestroyImmediate(asset);
        throw;
    }
    const bool written = SceneFile::WriteDataAsset(*asset, text, error);
    Object::DestroyImmediate(asset);
    if (!written) {
        error = ContentFiles::Display(normalized) + ": " + error;
    }
    return written;
}

bool ReadText(const std::string& normalized, std::string& text, std::string& error) {
    // Binary, so that BakeAll compares the bytes as stored: in text mode some platforms would turn
    // a carriage return and line feed into a line feed alone and hide that difference.
    std::ifstream file(ContentFiles::FullPath(normalized), std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    if (!file || file.bad()) {
        error = ContentFiles::Display(normalized) + ": cannot read the file";
        return false;
    }
    text = contents.str();
    return true;
}

bool WriteText(const std::string& normalized, const std::string& text, std::string& error) {
    const std::filesystem::path target = ContentFiles::FullPath(normalized);
    // Written beside the target, so the rename stays within one folder: Straight.json is first
    // written as Straight.json.baking. That extension is not .json, so BakeAll does not pick up
    // one that was left behind.
    std::filesystem::path temporary = target;
    temporary += ".baking";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Closed before the test, because buffered text may only be written out now and a full
        // disk may show up only here.
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            error = ContentFiles::Display(normalized) + ": cannot write the file";
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, target, code);
    if (code) {
        std::filesystem::remove(temporary, code);
        error = ContentFiles::Display(normalized) + ": cannot replace the file";
        return false;
    }
    return true;
}

} // namespace

bool Bake(const std::string& path, std::string& text, std::string& error) {
    std::string normalized;
    if (!ContentFiles::Normalize(path, normalized, error)) {
        error = ContentFiles::Display("") + ": " + error;
        return false;
    }
    json doc;
    if (!ContentFiles::Read(normalized, doc, error)) {
        return false;
    }
    try {
        // The order of these tests decides for a document with more than one of the keys: one with
        // both "objects" and "type" is baked as a scene.
        if (doc.is_object() && doc.contains("objects")) {
            return BakeScene(normalized, text, error);
        }
        if (doc.is_object() && doc.contains("object")) {
            return BakeTemplate(normalized, text, error);
        }
        if (doc.is_object() && doc.contains("type")) {
            return BakeDataAsset(normalized, text, error);
        }
    } catch (const std::exception& failure) {
        error = ContentFiles::Display(normalized) + ": cannot be baked: " + failure.what();
        return false;
    }
    error = ContentFiles::Display(normalized) +
            ": not a scene {\"objects\"}, a template {\"object\"} or a data asset {\"type\"}";
    return false;
}

std::vector<FileReport> BakeAll(bool write) {
    std::vector<FileReport> reports;
    const std::filesystem::path root = ContentFiles::root();
    std::error_code code;
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, code);
         !code && it != std::filesystem::recursive_directory_iterator(); it.increment(code)) {
        if (it->is_regular_file(code) && it->path().extension() == ".json") {
            // Relative to the root and with forward slashes on every platform, which is the form
            // of a content path.
            files.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    // A listing that broke off yields one failed report without a path; the files found so far are
    // not baked.
    if (code) {
        reports.push_back(
            {"", Outcome::Failed, ContentFiles::Display("") + ": cannot list the folder: " + code.message()});
        return reports;
    }
    // The order a directory is listed in is unspecified; sorting gives the reports the same order
    // on each run.
    std::sort(files.begin(), files.end());

    for (const std::string& file : files) {
        FileReport report{file, Outcome::Unchanged, {}};
        std::string baked;
        std::string stored;
        if (!Bake(file, baked, report.error) || !ReadText(file, stored, report.error)) {
            report.outcome = Outcome::Failed;
        } else if (baked != stored) {
            report.outcome = Outcome::Changed;
            if (write && !WriteText(file, baked, report.error)) {
                report.outcome = Outcome::Failed;
            }
        }
        reports.push_back(std::move(report));
    }
    return reports;
}

} // namespace Engine::ContentBaker
