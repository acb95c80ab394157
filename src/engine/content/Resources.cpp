#include "engine/content/Resources.h"

#include "engine/content/ContentCache.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
namespace {

enum class Kind { Template, Asset };

// A file whose load has begun and whose reference group has not closed yet.
struct Loading {
    std::string key;
    std::string normalized;
    Kind kind = Kind::Asset;
    // Null while a template's objects are being made; set before any field is read.
    Object* object = nullptr;
    bool read = false; // every field of the file is read
    // Tarjan's numbering: the order the file was reached in, and the lowest such number of a
    // file still loading that it leads to.
    int index = 0;
    int low = 0;
};

struct Cache {
    // By file on disk, so that switching the content root never mixes up two files.
    std::map<std::string, SceneObject*> templateRoots;
    std::map<std::string, DataAsset*> assets;
    std::unordered_map<const Object*, std::string> paths;
    std::map<std::string, Loading> loading;
    // Files loading, in the order they were reached, whose group has not closed.
    std::vector<Loading*> open;
    // The files whose fields are being read, outermost first; null while OnAfterLoad runs.
    std::vector<Loading*> reading;
    int reached = 0;
    // What the outermost load under way has cached, and the assets of it still waiting for
    // OnAfterLoad, in the order they are to get it.
    std::vector<std::pair<Kind, std::string>> closed;
    std::vector<DataAsset*> afterLoad;
    std::unique_ptr<Scene> templateScene;

    Scene& Templates() {
        if (!templateScene) {
            templateScene = std::make_unique<Scene>("Templates", Scene::Kind::Templates);
        }
        return *templateScene;
    }
};

// Never freed: cached objects may still be pointed at while the process ends.
Cache& TheCache() {
    static Cache* cache = new Cache();
    return *cache;
}

std::string KeyOf(const std::string& normalized) {
    return std::filesystem::path(ContentFiles::FullPath(normalized)).lexically_normal().generic_string();
}

void Forget(Cache& cache, const std::string& key) {
    Loading& file = cache.loading.at(key);
    if (file.object != nullptr) {
        cache.paths.erase(file.object);
    }
    cache.loading.erase(key);
}

// Takes down a file that failed and every file reached after it that still waits for its group:
// each of those leads back to a file that is failing now. The failed file's reader has taken
// down what it made.
void Abandon(Cache& cache, const std::string& key) {
    Loading* failed = &cache.loading.at(key);
    while (cache.open.back() != failed) {
        Loading* waiting = cache.open.back();
        cache.open.pop_back();
        Object* object = waiting->object;
        Forget(cache, waiting->key);
        Object::DestroyImmediate(object);
    }
    cache.open.pop_back();
    Forget(cache, key);
}

// The file leads back to no file reached before it that is still loading: it and the files
// reached after it that still wait form a closed group. They join the cache, and their assets
// queue for OnAfterLoad in path order, after the groups they refer to.
void Close(Cache& cache, const std::string& key) {
    Loading* root = &cache.loading.at(key);
    std::vector<Loading*> group;
    Loading* member = nullptr;
    do {
        member = cache.open.back();
        cache.open.pop_back();
        group.push_back(member);
    } while (member != root);
    std::sort(group.begin(), group.end(),
              [](const Loading* a, const Loading* b) { return a->normalized < b->normalized; });
    for (Loading* file : group) {
        const std::string fileKey = file->key;
        if (file->kind == Kind::Template) {
            cache.templateRoots[fileKey] = static_cast<SceneObject*>(file->object);
        } else {
            auto* asset = static_cast<DataAsset*>(file->object);
            cache.assets[fileKey] = asset;
            cache.afterLoad.push_back(asset);
        }
        cache.closed.emplace_back(file->kind, fileKey);
        cache.loading.erase(fileKey);
    }
}

// Frees everything the outermost load cached.
void UnloadClosed(Cache& cache) {
    for (const auto& [kind, key] : cache.closed) {
        Object* object = nullptr;
        if (kind == Kind::Template) {
            object = cache.templateRoots.at(key);
            cache.templateRoots.erase(key);
        } else {
            object = cache.assets.at(key);
            cache.assets.erase(key);
        }
        cache.paths.erase(object);
        Object::DestroyImmediate(object);
    }
}

// Runs the OnAfterLoad calls the outermost load queued, then forgets what it cached. Content
// loaded from an OnAfterLoad joins the same load. Should an OnAfterLoad throw, everything this
// load cached is taken down (some of it may point at the asset that failed) and the load fails.
bool FinishOutermost(Cache& cache, std::string& error) {
    bool finished = true;
    cache.reading.push_back(nullptr);
    for (std::size_t i = 0; i < cache.afterLoad.size(); ++i) {
        DataAsset* asset = cache.afterLoad[i];
        try {
            asset->OnAfterLoad();
        } catch (const std::exception& failure) {
            error = ContentFiles::Display(cache.paths[asset]) + ": cannot be loaded: " + failure.what();
            UnloadClosed(cache);
            finished = false;
            break;
        }
    }
    cache.reading.pop_back();
    cache.afterLoad.clear();
    cache.closed.clear();
    return finished;
}

// The cached template or asset, else loads it through `read`, which reads the file and tells of
// the object (through the function it is given) before any field is read.
//
// Files that refer to each other load as one group (Tarjan's strongly connected components, in
// the order the references are met): a reference to a file still loading gives its object, and
// the group joins the cache once every field of it is read. OnAfterLoad runs when the outermost
// load is done: groups in the order they closed, so a group's references have theirs first;
// within a group by path. A file that fails takes down its group, so nothing that points at it
// stays; groups closed before stay cached. A template's objects cannot refer to the template while
// they are being made, and a copy of a template needs all its fields: cycles through a template
// copy fail.
template <class T, class Read>
T* Cached(std::map<std::string, T*>& cached, Kind kind, const std::string& normalized, bool copy,
          std::string& error, Read&& read) {
    Cache& cache = TheCache();
    const std::string key = KeyOf(normalized);
    if (auto found = cached.find(key); found != cached.end()) {
        return found->second;
    }
    Loading* from = cache.reading.empty() ? nullptr : cache.reading.back();
    if (auto found = cache.loading.find(key); found != cache.loading.end()) {
        Loading& file = found->second;
        if (file.object == nullptr || (copy && !file.read)) {
            error = ContentFiles::Display(normalized) + ": refers back to itself through a template copy";
            return nullptr;
        }
        if (from != nullptr) {
            from->low = std::min(from->low, file.index);
        }
        return static_cast<T*>(file.object);
    }

    const bool outermost = cache.reading.empty();
    Loading& file = cache.loading[key];
    file.key = key;
    file.normalized = normalized;
    file.kind = kind;
    file.index = file.low = cache.reached++;
    cache.open.push_back(&file);
    cache.reading.push_back(&file);
    T* loaded = read([&](T& object) {
        file.object = &object;
        cache.paths[&object] = normalized;
    });
    cache.reading.pop_back();
    if (loaded == nullptr) {
        Abandon(cache, key);
    } else {
        file.read = true;
        if (from != nullptr) {
            from->low = std::min(from->low, file.low);
        }
        if (file.low == file.index) {
            Close(cache, key);
        }
    }
    if (outermost) {
        std::string failure;
        if (!FinishOutermost(cache, failure) && loaded != nullptr) {
            error = std::move(failure);
            loaded = nullptr;
        }
    }
    return loaded;
}

bool NormalizeOrFail(std::string_view path, std::string& normalized, std::string& error, bool file) {
    if (ContentFiles::Normalize(path, normalized, error, file)) {
        return true;
    }
    error = ContentFiles::Display("") + ": " + error;
    return false;
}

} // namespace

namespace ContentCache {

namespace {

SceneObject* LoadTemplate(const std::string& normalized, bool copy, std::string& error) {
    Cache& cache = TheCache();
    return Cached(cache.templateRoots, Kind::Template, normalized, copy, error, [&](auto&& built) {
        return SceneFile::LoadTemplate(normalized, cache.Templates(), error, built);
    });
}

} // namespace

SceneObject* Template(const std::string& normalized, std::string& error) {
    return LoadTemplate(normalized, false, error);
}

SceneObject* TemplateToCopy(const std::string& normalized, std::string& error) {
    return LoadTemplate(normalized, true, error);
}

DataAsset* Asset(const std::string& normalized, std::string& error) {
    return Cached(TheCache().assets, Kind::Asset, normalized, false, error,
                  [&](auto&& made) { return SceneFile::LoadDataAsset(normalized, error, made); });
}

const std::string* PathOf(const Object& object) {
    const Cache& cache = TheCache();
    auto found = cache.paths.find(&object);
    return found != cache.paths.end() ? &found->second : nullptr;
}

} // namespace ContentCache

void Resources::SetContentRoot(std::string folder) {
    ContentFiles::SetRoot(std::move(folder));
    InstallSceneLoader();
}

const std::string& Resources::contentRoot() {
    return ContentFiles::root();
}

void Resources::InstallSceneLoader() {
    SceneManager::SetSceneLoader(&SceneFile::LoadSceneNamed);
}

bool Resources::Fail(std::string message, std::string* error) {
    Log::Error(message);
    if (error != nullptr) {
        *error = std::move(message);
    }
    return false;
}

SceneObject* Resources::LoadTemplate(std::string_view path, std::string* error) {
    std::string normalized;
    std::string problem;
    SceneObject* root = nullptr;
    if (NormalizeOrFail(path, normalized, problem, true)) {
        root = ContentCache::Template(normalized, problem);
    }
    if (root == nullptr) {
        Fail(std::move(problem), error);
    }
    return root;
}

DataAsset* Resources::LoadAsset(std::string_view path, std::string* error) {
    std::string normalized;
    std::string problem;
    DataAsset* asset = nullptr;
    if (NormalizeOrFail(path, normalized, problem, true)) {
        asset = ContentCache::Asset(normalized, problem);
    }
    if (asset == nullptr) {
        Fail(std::move(problem), error);
    }
    return asset;
}

namespace {

// Loads every file of one kind (those whose document has `rootKey`) below a content folder,
// sorted by path; files of other kinds may share the folder. Cached files are not read again.
template <class T, class Map, class LoadFile>
bool LoadFolder(std::string_view folder, const Map& cached, const char* rootKey, LoadFile loadFile,
                std::vector<T*>& out, std::string& problem) {
    // An empty folder is the whole content folder.
    std::string normalized;
    if (!folder.empty() && !NormalizeOrFail(folder, normalized, problem, false)) {
        return false;
    }
    const std::filesystem::path directory = ContentFiles::FullPath(normalized);
    std::error_code code;
    if (!std::filesystem::is_directory(directory, code)) {
        problem = ContentFiles::Display(normalized) + ": no such folder";
        return false;
    }
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(directory, code);
         !code && it != std::filesystem::recursive_directory_iterator(); it.increment(code)) {
        if (it->is_regular_file(code) && it->path().extension() == ".json") {
            const std::string relative = it->path().lexically_relative(directory).generic_string();
            files.push_back(normalized.empty() ? relative : normalized + "/" + relative);
        }
    }
    if (code) {
        problem = ContentFiles::Display(normalized) + ": cannot list the folder: " + code.message();
        return false;
    }
    std::sort(files.begin(), files.end());

    std::vector<T*> loaded;
    for (const std::string& file : files) {
        if (cached.find(KeyOf(file)) == cached.end()) {
            nlohmann::ordered_json doc;
            if (!ContentFiles::Read(file, doc, problem)) {
                return false;
            }
            if (!doc.is_object() || !doc.contains(rootKey)) {
                continue;
            }
        }
        T* item = loadFile(file, problem);
        if (item == nullptr) {
            return false;
        }
        loaded.push_back(item);
    }
    out = std::move(loaded);
    return true;
}

} // namespace

bool Resources::LoadAllAssets(std::string_view folder, std::vector<DataAsset*>& out, std::string* error) {
    out.clear();
    std::string problem;
    if (!LoadFolder(folder, TheCache().assets, "type", &ContentCache::Asset, out, problem)) {
        return Fail(std::move(problem), error);
    }
    return true;
}

bool Resources::LoadAllTemplates(std::string_view folder, std::vector<SceneObject*>& out, std::string* error) {
    out.clear();
    std::string problem;
    if (!LoadFolder(folder, TheCache().templateRoots, "object", &ContentCache::Template, out, problem)) {
        return Fail(std::move(problem), error);
    }
    return true;
}

std::string Resources::PathOf(const Object& object) {
    const std::string* path = ContentCache::PathOf(object);
    return path != nullptr ? *path : std::string();
}

void Resources::UnloadAll() {
    Cache& cache = TheCache();
    if (cache.templateScene) {
        cache.templateScene->DestroyAllObjects();
    }
    for (auto& [key, asset] : cache.assets) {
        Object::DestroyImmediate(asset);
    }
    cache.templateRoots.clear();
    cache.assets.clear();
    cache.paths.clear();
}

} // namespace Engine
