#include "engine/content/AuthoredObjects.h"
#include "engine/content/ContentFileReader.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/DataAsset.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

namespace Engine {
namespace {

using json = nlohmann::ordered_json;

// The survivors kept by earlier loads, by file and root: a reload uses them again.
std::map<std::string, WeakRef<SceneObject>>& Survivors() {
    static auto* survivors = new std::map<std::string, WeakRef<SceneObject>>();
    return *survivors;
}

void TearDown(std::vector<SceneObject*>& made) {
    for (SceneObject* object : made) {
        Object::DestroyImmediate(object);
    }
    made.clear();
}

bool Normalized(const std::string& path, std::string& normalized, std::string& error) {
    if (!ContentFiles::Normalize(path, normalized, error)) {
        error = ContentFiles::Display("") + ": " + error;
        return false;
    }
    return true;
}

} // namespace

namespace SceneFile {

namespace {

bool ReadScene(const std::string& path, Scene& scene, std::string& error, std::vector<SceneObject*>& made) {
    std::string normalized;
    if (!Normalized(path, normalized, error)) {
        return false;
    }
    ContentFileReader reader(normalized);
    json doc;
    if (!reader.OpenTopLevel(
            doc, "objects", [](const json& value) { return value.is_array(); }, {"objects"},
            "expected a scene {\"objects\": [...]}")) {
        error = reader.error();
        return false;
    }
    const auto objects = doc.find("objects");

    std::vector<std::pair<std::string, SceneObject*>> kept;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const json& item = (*objects)[i];
        const bool survives = item.is_object() && item.value("survivesLoads", json(false)) == json(true);
        const std::string key =
            normalized + "|" + std::to_string(i) + "|" +
            (item.is_object() ? item.value("name", json("SceneObject")).dump() : std::string());
        if (survives) {
            auto found = Survivors().find(key);
            if (found != Survivors().end() && found->second.alive() && found->second->survivesLoads()) {
                reader.MapIds(item, found->second.get());
                continue;
            }
        }
        SceneObject* root = nullptr;
        const bool built =
            reader.BuildObject(item, &scene, nullptr, "objects[" + std::to_string(i) + "]", "", true, root);
        if (root != nullptr) {
            made.push_back(root);
        }
        if (!built) {
            TearDown(made);
            error = reader.error();
            return false;
        }
        if (survives) {
            AuthoredObjects::Remember(*root).survivesLoads = true;
            kept.emplace_back(key, root);
        }
    }
    if (!reader.ReadFields()) {
        TearDown(made);
        error = reader.error();
        return false;
    }
    for (auto& [key, root] : kept) {
        scene.KeepAfterLoad(root);
        Survivors()[key] = root;
    }
    return true;
}

SceneObject* ReadTemplate(const std::string& path, Scene& templates, std::string& error,
                       const std::function<void(SceneObject&)>& built, std::vector<SceneObject*>& made) {
    std::string normalized;
    if (!Normalized(path, normalized, error)) {
        return nullptr;
    }
    ContentFileReader reader(normalized);
    json doc;
    if (!reader.OpenTopLevel(
            doc, "object", [](const json& value) { return value.is_object(); }, {"object"},
            "expected a template {\"object\": {...}}")) {
        error = reader.error();
        return nullptr;
    }
    SceneObject* root = nullptr;
    const bool complete = reader.BuildObject(doc["object"], &templates, nullptr, "object", "", false, root);
    if (root != nullptr) {
        made.push_back(root);
    }
    if (!complete) {
        TearDown(made);
        error = reader.error();
        return nullptr;
    }
    if (built) {
        built(*root);
    }
    if (!reader.ReadFields()) {
        TearDown(made);
        error = reader.error();
        return nullptr;
    }
    return root;
}

DataAsset* ReadDataAsset(const std::string& path, std::string& error,
                         const std::function<void(DataAsset&)>& madeAsset, DataAsset*& made) {
    std::string normalized;
    if (!Normalized(path, normalized, error)) {
        return nullptr;
    }
    ContentFileReader reader(normalized);
    json doc;
    if (!reader.OpenTopLevel(
            doc, "type", [](const json& value) { return value.is_string(); }, {"type", "fields"},
            "expected a data asset {\"type\": name, \"fields\": {...}}")) {
        error = reader.error();
        return nullptr;
    }
    const std::string name = doc["type"].get<std::string>();
    const DataAssetType* type = DataAssetTypes::Find(name);
    if (type == nullptr) {
        error = reader.display() + ": unknown data asset type " + ContentFileReader::Quote(name);
        return nullptr;
    }
    DataAsset* asset = type->Create();
    made = asset;
    if (asset == nullptr) {
        error =
            reader.display() + ": the data asset type " + ContentFileReader::Quote(name) + " cannot be made";
        return nullptr;
    }
    asset->name = std::filesystem::path(normalized).stem().string();
    if (madeAsset) {
        madeAsset(*asset);
    }
    if (auto fields = doc.find("fields"); fields != doc.end()) {
        JsonFieldReader fieldReader(*fields, name, &reader);
        asset->Fields(fieldReader);
        if (!fieldReader.Finish()) {
            Object::DestroyImmediate(asset);
            made = nullptr;
            error = reader.display() + ": " + fieldReader.error();
            return nullptr;
        }
    }
    return asset;
}

// Checks on the way in should leave nothing for the JSON library to throw; should anything still
// throw (running out of memory, say), the load fails like any other, with what it made taken down.
std::string Thrown(const std::string& path, const std::exception& failure) {
    return ContentFiles::Display(path) + ": cannot be loaded: " + failure.what();
}

} // namespace

bool LoadScene(const std::string& path, Scene& scene, std::string& error) {
    std::vector<SceneObject*> made;
    try {
        return ReadScene(path, scene, error, made);
    } catch (const std::exception& failure) {
        TearDown(made);
        error = Thrown(path, failure);
        return false;
    }
}

bool LoadSceneNamed(const std::string& name, Scene& scene, std::string& error) {
    return LoadScene("scenes/" + name + ".json", scene, error);
}

SceneObject* LoadTemplate(const std::string& path, Scene& templates, std::string& error,
                       const std::function<void(SceneObject&)>& built) {
    std::vector<SceneObject*> made;
    try {
        return ReadTemplate(path, templates, error, built, made);
    } catch (const std::exception& failure) {
        TearDown(made);
        error = Thrown(path, failure);
        return nullptr;
    }
}

DataAsset* LoadDataAsset(const std::string& path, std::string& error,
                         const std::function<void(DataAsset&)>& madeAsset) {
    DataAsset* made = nullptr;
    try {
        return ReadDataAsset(path, error, madeAsset, made);
    } catch (const std::exception& failure) {
        Object::DestroyImmediate(made);
        error = Thrown(path, failure);
        return nullptr;
    }
}

} // namespace SceneFile
} // namespace Engine
