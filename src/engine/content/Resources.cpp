#include "engine/content/Resources.h"

#include "engine/content/ContentCache.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace Engine {
namespace {

struct Cache {
    // By file on disk, so that switching the content root never mixes up two files.
    std::map<std::string, GameObject*> prefabs;
    std::map<std::string, DataAsset*> assets;
    std::unordered_map<const Object*, std::string> paths;
    std::set<std::string> loading;
    std::unique_ptr<Scene> templates;

    Scene& Templates() {
        if (!templates) {
            templates = std::make_unique<Scene>("Prefabs", Scene::Kind::Templates);
        }
        return *templates;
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

// Loads through `load` unless cached; a file already being loaded further up is a cycle.
template <class T, class Load>
T* Cached(std::map<std::string, T*>& cached, const std::string& normalized, std::string& error, Load&& load) {
    Cache& cache = TheCache();
    const std::string key = KeyOf(normalized);
    if (auto found = cached.find(key); found != cached.end()) {
        return found->second;
    }
    if (!cache.loading.insert(key).second) {
        error = ContentFiles::Display(normalized) + ": refers back to itself through its references";
        return nullptr;
    }
    T* loaded = load();
    cache.loading.erase(key);
    if (loaded != nullptr) {
        cached[key] = loaded;
        cache.paths[loaded] = normalized;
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

GameObject* Prefab(const std::string& normalized, std::string& error) {
    Cache& cache = TheCache();
    return Cached(cache.prefabs, normalized, error,
                  [&] { return SceneFile::LoadPrefab(normalized, cache.Templates(), error); });
}

DataAsset* Asset(const std::string& normalized, std::string& error) {
    return Cached(TheCache().assets, normalized, error,
                  [&] { return SceneFile::LoadDataAsset(normalized, error); });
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

GameObject* Resources::LoadPrefab(std::string_view path, std::string* error) {
    std::string normalized;
    std::string problem;
    GameObject* root = nullptr;
    if (NormalizeOrFail(path, normalized, problem, true)) {
        root = ContentCache::Prefab(normalized, problem);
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

bool Resources::LoadAllAssets(std::string_view folder, std::vector<DataAsset*>& out, std::string* error) {
    out.clear();
    std::string normalized;
    std::string problem;
    if (!NormalizeOrFail(folder, normalized, problem, false)) {
        return Fail(std::move(problem), error);
    }
    const std::filesystem::path directory = ContentFiles::FullPath(normalized);
    std::error_code code;
    if (!std::filesystem::is_directory(directory, code)) {
        return Fail(ContentFiles::Display(normalized) + ": no such folder", error);
    }
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(directory, code);
         !code && it != std::filesystem::recursive_directory_iterator(); it.increment(code)) {
        if (it->is_regular_file(code) && it->path().extension() == ".json") {
            files.push_back(normalized + "/" + it->path().lexically_relative(directory).generic_string());
        }
    }
    if (code) {
        return Fail(ContentFiles::Display(normalized) + ": cannot list the folder: " + code.message(), error);
    }
    std::sort(files.begin(), files.end());

    Cache& cache = TheCache();
    std::vector<DataAsset*> loaded;
    for (const std::string& file : files) {
        if (cache.assets.find(KeyOf(file)) == cache.assets.end()) {
            // Only data-asset files: prefabs and scenes may share the folder.
            nlohmann::ordered_json doc;
            if (!ContentFiles::Read(file, doc, problem)) {
                return Fail(std::move(problem), error);
            }
            if (!doc.is_object() || !doc.contains("type")) {
                continue;
            }
        }
        DataAsset* asset = ContentCache::Asset(file, problem);
        if (asset == nullptr) {
            return Fail(std::move(problem), error);
        }
        loaded.push_back(asset);
    }
    out = std::move(loaded);
    return true;
}

bool Resources::LoadAllPrefabs(std::string_view folder, std::vector<GameObject*>& out, std::string* error) {
    out.clear();
    std::string normalized;
    std::string problem;
    if (!NormalizeOrFail(folder, normalized, problem, false)) {
        return Fail(std::move(problem), error);
    }
    const std::filesystem::path directory = ContentFiles::FullPath(normalized);
    std::error_code code;
    if (!std::filesystem::is_directory(directory, code)) {
        return Fail(ContentFiles::Display(normalized) + ": no such folder", error);
    }
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(directory, code);
         !code && it != std::filesystem::recursive_directory_iterator(); it.increment(code)) {
        if (it->is_regular_file(code) && it->path().extension() == ".json") {
            files.push_back(normalized + "/" + it->path().lexically_relative(directory).generic_string());
        }
    }
    if (code) {
        return Fail(ContentFiles::Display(normalized) + ": cannot list the folder: " + code.message(), error);
    }
    std::sort(files.begin(), files.end());

    Cache& cache = TheCache();
    std::vector<GameObject*> loaded;
    for (const std::string& file : files) {
        if (cache.prefabs.find(KeyOf(file)) == cache.prefabs.end()) {
            // Only prefab files: data assets and scenes may share the folder.
            nlohmann::ordered_json doc;
            if (!ContentFiles::Read(file, doc, problem)) {
                return Fail(std::move(problem), error);
            }
            if (!doc.is_object() || !doc.contains("object")) {
                continue;
            }
        }
        GameObject* root = ContentCache::Prefab(file, problem);
        if (root == nullptr) {
            return Fail(std::move(problem), error);
        }
        loaded.push_back(root);
    }
    out = std::move(loaded);
    return true;
}

std::string Resources::PathOf(const Object& object) {
    const std::string* path = ContentCache::PathOf(object);
    return path != nullptr ? *path : std::string();
}

void Resources::UnloadAll() {
    Cache& cache = TheCache();
    if (cache.templates) {
        cache.templates->DestroyAllObjects();
    }
    for (auto& [key, asset] : cache.assets) {
        Object::DestroyImmediate(asset);
    }
    cache.prefabs.clear();
    cache.assets.clear();
    cache.paths.clear();
}

} // namespace Engine
