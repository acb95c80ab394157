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
#include <optional>

namespace Engine {
namespace {

using json = nlohmann::ordered_json;

// The survivors kept by earlier loads, by file and root: a reload uses them again.
std::map<std::string, WeakRef<SceneObject>>& Survivors() {
    static auto* survivors = new std::map<std::string, WeakRef<SceneObject>>();
    return *survivors;
}

// One content file being loaded: its reader and document, and all the load has made so far. A
// load that fails, at any step, takes down all it made, so that it leaves nothing behind.
class FileLoad {
public:
    FileLoad(const std::string& path, std::string& error) : _path(path), _error(error) {}
    FileLoad(const FileLoad&) = delete;
    FileLoad& operator=(const FileLoad&) = delete;

    // Runs the steps of a load, and returns what they return. Checks on the way in should leave
    // nothing for the JSON library to throw; should anything still throw (running out of memory,
    // say), the load fails like any other: an empty result ({}: false or null) and one error line.
    template <class Steps> auto Run(Steps steps) -> decltype(steps()) {
        try {
            return steps();
        } catch (const std::exception& failure) {
            Fail(ContentFiles::Display(_path) + ": cannot be loaded: " + failure.what());
            return {};
        }
    }

    // Reads the file and checks its top level (ContentFileReader::OpenTopLevel).
    bool Open(const char* required, bool (*fits)(const json& value), std::initializer_list<const char*> keys,
              const char* expected) {
        if (!ContentFiles::Normalize(_path, _normalized, _error)) {
            _error = ContentFiles::Display("") + ": " + _error;
            return false;
        }
        _reader.emplace(_normalized);
        return _reader->OpenTopLevel(_document, required, fits, keys, expected) || FailWithReader();
    }

    // Builds one object of the file with its components and children; null on failure.
    SceneObject* Build(const json& item, Scene& scene, const std::string& where, bool sceneRoot) {
        SceneObject* root = nullptr;
        const bool built = _reader->BuildObject(item, &scene, nullptr, where, "", sceneRoot, root);
        if (root != nullptr) {
            _made.push_back(root);
        }
        if (!built) {
            FailWithReader();
            return nullptr;
        }
        return root;
    }

    // Reads the fields of every object built so far.
    bool ReadFields() { return _reader->ReadFields() || FailWithReader(); }

    // An asset the load made: taken down with the rest should the load fail.
    void Adopt(Object* asset) { _made.push_back(asset); }

    // Takes down all the load made and keeps the error line; always false.
    bool Fail(const std::string& problem) {
        for (Object* object : _made) {
            Object::DestroyImmediate(object);
        }
        _made.clear();
        _error = problem;
        return false;
    }

    ContentFileReader& reader() { return *_reader; }
    const json& document() const { return _document; }
    const std::string& normalized() const { return _normalized; }

private:
    bool FailWithReader() { return Fail(_reader->error()); }

    const std::string& _path;
    std::string& _error;
    std::string _normalized;
    std::optional<ContentFileReader> _reader;
    json _document;
    std::vector<Object*> _made;
};

bool ReadScene(FileLoad& load, Scene& scene) {
    if (!load.Open(
            "objects", [](const json& value) { return value.is_array(); }, {"objects"},
            "expected a scene {\"objects\": [...]}")) {
        return false;
    }
    const json& objects = load.document().at("objects");

    std::vector<std::pair<std::string, SceneObject*>> kept;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const json& item = objects[i];
        const bool survives = item.is_object() && item.value("survivesLoads", json(false)) == json(true);
        const std::string key =
            load.normalized() + "|" + std::to_string(i) + "|" +
            (item.is_object() ? item.value("name", json("SceneObject")).dump() : std::string());
        if (survives) {
            auto found = Survivors().find(key);
            if (found != Survivors().end() && found->second.alive() && found->second->survivesLoads()) {
                load.reader().MapIds(item, found->second.get());
                continue;
            }
        }
        SceneObject* root = load.Build(item, scene, "objects[" + std::to_string(i) + "]", true);
        if (root == nullptr) {
            return false;
        }
        if (survives) {
            AuthoredObjects::Remember(*root).survivesLoads = true;
            kept.emplace_back(key, root);
        }
    }
    if (!load.ReadFields()) {
        return false;
    }
    for (auto& [key, root] : kept) {
        scene.KeepAfterLoad(root);
        Survivors()[key] = root;
    }
    return true;
}

SceneObject* ReadTemplate(FileLoad& load, Scene& templates, const std::function<void(SceneObject&)>& built) {
    if (!load.Open(
            "object", [](const json& value) { return value.is_object(); }, {"object"},
            "expected a template {\"object\": {...}}")) {
        return nullptr;
    }
    SceneObject* root = load.Build(load.document().at("object"), templates, "object", false);
    if (root == nullptr) {
        return nullptr;
    }
    if (built) {
        built(*root);
    }
    return load.ReadFields() ? root : nullptr;
}

DataAsset* ReadDataAsset(FileLoad& load, const std::function<void(DataAsset&)>& madeAsset) {
    if (!load.Open(
            "type", [](const json& value) { return value.is_string(); }, {"type", "fields"},
            "expected a data asset {\"type\": name, \"fields\": {...}}")) {
        return nullptr;
    }
    const std::string& display = load.reader().display();
    const std::string name = load.document()["type"].get<std::string>();
    const DataAssetType* type = DataAssetTypes::Find(name);
    if (type == nullptr) {
        load.Fail(display + ": unknown data asset type " + ContentFileReader::Quote(name));
        return nullptr;
    }
    DataAsset* asset = type->Create();
    if (asset == nullptr) {
        load.Fail(display + ": the data asset type " + ContentFileReader::Quote(name) + " cannot be made");
        return nullptr;
    }
    load.Adopt(asset);
    asset->name = std::filesystem::path(load.normalized()).stem().string();
    if (madeAsset) {
        madeAsset(*asset);
    }
    if (auto fields = load.document().find("fields"); fields != load.document().end()) {
        JsonFieldReader fieldReader(*fields, name, &load.reader());
        asset->Fields(fieldReader);
        if (!fieldReader.Finish()) {
            load.Fail(display + ": " + fieldReader.error());
            return nullptr;
        }
    }
    return asset;
}

} // namespace

namespace SceneFile {

bool LoadScene(const std::string& path, Scene& scene, std::string& error) {
    FileLoad load(path, error);
    return load.Run([&] { return ReadScene(load, scene); });
}

bool LoadSceneNamed(const std::string& name, Scene& scene, std::string& error) {
    return LoadScene("scenes/" + name + ".json", scene, error);
}

SceneObject* LoadTemplate(const std::string& path, Scene& templates, std::string& error,
                          const std::function<void(SceneObject&)>& built) {
    FileLoad load(path, error);
    return load.Run([&] { return ReadTemplate(load, templates, built); });
}

DataAsset* LoadDataAsset(const std::string& path, std::string& error,
                         const std::function<void(DataAsset&)>& madeAsset) {
    FileLoad load(path, error);
    return load.Run([&] { return ReadDataAsset(load, madeAsset); });
}

} // namespace SceneFile
} // namespace Engine
