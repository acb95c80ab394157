#pragma once

#include "engine/content/DataAsset.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/MessageText.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// Content files (the format is in content/README.md): scenes, templates and data assets under one
// content folder, addressed by paths relative to it ("templates/Explosion.json"; ".json" may be
// left off).
//
//   Engine::Resources::SetContentRoot(CHUTE_SOURCE_DIR "/content");   // scenes load by name now
//   Engine::SceneManager::LoadSceneNow("Game");                        // reads scenes/Game.json
//   auto* settings = Engine::Resources::Load<Game::TrackGenerationSettings>("data/Generation");
//   std::vector<Game::ItemPattern*> patterns;
//   Engine::Resources::LoadAll<Game::ItemPattern>("data/patterns", patterns);
//   Engine::SceneObject* rock = Engine::Resources::Load<Engine::SceneObject>("templates/Rock");
//
// Each file loads once per process: templates and data assets are cached by path and live until
// UnloadAll. A template file's objects sit in a template scene, never created, enabled
// or updated; cloning it (Clone) is how a scene gets live copies. A data asset's
// OnAfterLoad runs once, after its fields were read.
//
// Files may refer to each other in cycles: the files of a cycle load as one group, each
// reference in it is to the one object of its file, and OnAfterLoad runs once every field of the
// group is read (after the groups it refers to; within the group by path). A template copy needs
// the copied template whole, so a cycle through a copy fails.
//
// A load that fails logs one line naming the file, the object and the field, returns null or
// false, and (when `error` is given) hands the same line to the caller. Nothing of a failed file
// is left behind, nor anything of its group.
class Resources {
public:
    // The content folder; by default $CHUTE_CONTENT_DIR, else "content" (relative to the working
    // directory). Setting it also makes SceneManager read a scene named N from scenes/N.json.
    static void SetContentRoot(std::string folder);
    static const std::string& contentRoot();
    // Makes SceneManager read scenes from the content folder (SetContentRoot does this).
    static void InstallSceneLoader();

    // A template's root object, a component of that root (the first of the type), or a data asset
    // of the type; null when the file cannot be loaded or holds no such thing.
    template <class T> static T* Load(std::string_view path, std::string* error = nullptr);
    // Every data asset of the type in the folder and its subfolders, sorted by path (an empty
    // folder is the whole content folder). Files that
    // are not data assets (templates, scenes) are skipped; any asset file that fails to load fails
    // the whole call, with `out` left empty.
    template <class T>
    static bool LoadAll(std::string_view folder, std::vector<T*>& out, std::string* error = nullptr);

    static SceneObject* LoadTemplate(std::string_view path, std::string* error = nullptr);
    static DataAsset* LoadAsset(std::string_view path, std::string* error = nullptr);
    static bool LoadAllAssets(std::string_view folder, std::vector<DataAsset*>& out,
                              std::string* error = nullptr);
    // Every template root in the folder and its subfolders, sorted by path; other files are skipped.
    // Any template file that fails to load fails the whole call, with `out` left empty.
    static bool LoadAllTemplates(std::string_view folder, std::vector<SceneObject*>& out,
                               std::string* error = nullptr);

    // The content path a template root or data asset was loaded from; empty for anything else.
    static std::string PathOf(const Object& object);

    // Frees every cached template and data asset. Whatever still points at them dangles: for tools
    // and tests that load content afresh.
    static void UnloadAll();

private:
    static bool Fail(std::string message, std::string* error);
};

template <class T> T* Resources::Load(std::string_view path, std::string* error) {
    if constexpr (std::is_base_of_v<DataAsset, T>) {
        DataAsset* asset = LoadAsset(path, error);
        if (asset == nullptr) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(asset);
        if (typed == nullptr) {
            Fail(MessageText::Quote(path) + " is a " + asset->type().name +
                     " asset, not the type asked for",
                 error);
        }
        return typed;
    } else {
        static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                      "Load gives templates (objects or their components) and data assets");
        SceneObject* root = LoadTemplate(path, error);
        if constexpr (std::is_same_v<T, SceneObject>) {
            return root;
        } else {
            if (root == nullptr) {
                return nullptr;
            }
            T* component = root->GetComponent<T>();
            if (component == nullptr) {
                Fail("template " + MessageText::Quote(path) + " has no component of the type asked for", error);
            }
            return component;
        }
    }
}

template <class T>
bool Resources::LoadAll(std::string_view folder, std::vector<T*>& out, std::string* error) {
    static_assert(std::is_base_of_v<DataAsset, T>, "LoadAll loads data assets");
    out.clear();
    std::vector<DataAsset*> assets;
    if (!LoadAllAssets(folder, assets, error)) {
        return false;
    }
    for (DataAsset* asset : assets) {
        if (T* typed = dynamic_cast<T*>(asset)) {
            out.push_back(typed);
        }
    }
    return true;
}

} // namespace Engine
