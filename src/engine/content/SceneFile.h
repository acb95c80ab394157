#pragma once

#include <functional>
#include <string>

namespace Engine {

class DataAsset;
class SceneObject;
class Scene;

// Reading and writing scene, template and data-asset files (the format is in content/README.md).
// Paths are content paths (see Resources). Readers return false (or null) with one error line
// naming the file, the object and the field, and leave nothing they made behind; they never
// run a component's creation call. Most code wants Resources and SceneManager instead.
//
// Serialisation hooks: a reader runs OnAfterLoad on every component of the file once all
// of the file's fields are read (OnAfterLoad on a data asset is the caller's); a writer runs
// OnBeforeSave on every component (every hierarchy's first) or on the asset before it reads
// any field.
namespace SceneFile {

// Builds the objects of scenes/<name>.json (or any scene file) into a scene that is being loaded.
// Objects marked to survive loads are kept after the load; when the one a previous load of the
// same file kept is still alive, it is used again instead of being made twice.
bool LoadScene(const std::string& path, Scene& scene, std::string& error);
// The SceneManager loader: scenes/<name>.json.
bool LoadSceneNamed(const std::string& name, Scene& scene, std::string& error);

// Builds a template file's object into a template scene. `built` (if any) is given the root once
// every object and component of the file is made, before any field is read, so that references
// back to the template can be resolved. Null on failure.
SceneObject* LoadTemplate(const std::string& path, Scene& templates, std::string& error,
                       const std::function<void(SceneObject&)>& built = {});
// Reads a data-asset file into a new asset of its type. `made` (if any) is given the asset before
// its fields are read. OnAfterLoad is left to the caller: Resources runs it once the assets that
// refer to each other are all read. Null on failure.
DataAsset* LoadDataAsset(const std::string& path, std::string& error,
                         const std::function<void(DataAsset&)>& made = {});

// The file text of a scene's objects, of one object as a template, of a data asset. References
// inside the written objects get ids; template roots and loaded data assets are named by their
// paths. An object a file placed as a template copy is written as a copy again (the template path,
// and the keys the file gave or in which it differs from the template); a clone made at run time
// is written in full. Scene roots a file marked to survive loads, and those of the scene that
// survives loads, keep the mark. False when a reference points at something the file cannot
// name, such as an object below a copy's root.
bool WriteScene(const Scene& scene, std::string& text, std::string& error);
bool WriteTemplate(const SceneObject& root, std::string& text, std::string& error);
bool WriteDataAsset(DataAsset& asset, std::string& text, std::string& error);

} // namespace SceneFile
} // namespace Engine
