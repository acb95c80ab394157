#pragma once

// Engine-internal: reads the objects of one scene or template file, or the fields of one data-asset
// file, for SceneFile. Every object and component is built first and the fields are read after,
// so that a reference may point anywhere in the file; nothing is ever created (no OnCreate) here.

#include "engine/content/JsonFieldReader.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class Component;
class SceneObject;
class Object;
class Scene;
class Transform;

class ContentFileReader final : public ContentReferenceResolver {
public:
    using json = nlohmann::ordered_json;

    explicit ContentFileReader(std::string normalized);

    const std::string& path() const { return _path; }
    const std::string& display() const { return _display; }
    std::string& error() { return _error; }

    // Reads and parses the file; false with the error line kept.
    bool Open(json& doc);
    // Reads the file and checks its top level: an object whose `required` key holds a value of
    // the kind `fits` accepts (else the line says `expected`) and that has no key but `keys`.
    bool OpenTopLevel(json& doc, const char* required, bool (*fits)(const json& value),
                      std::initializer_list<const char*> keys, const char* expected);

    // Keep an error line for the file, for an object, or for a part of an object; always false.
    bool Fail(const std::string& problem);
    bool FailAt(const std::string& objectPath, const std::string& problem);
    bool FailAt(const std::string& objectPath, const std::string& where, const std::string& problem);

    // Makes the object, its components and its children (fields come later). `made` is set as
    // soon as the object exists, so that the caller can take it down on failure.
    bool BuildObject(const json& item, Scene* scene, Transform* parent, const std::string& where,
                     const std::string& parentPath, bool sceneRoot, SceneObject*& made);

    // Reads the fields of every component built so far, then runs their after-load hooks.
    bool ReadFields();

    // Gives the ids of a scene object's description to the live object a previous load kept,
    // matching components by type and children by name, each by their order among equals.
    void MapIds(const json& item, SceneObject* live);

    bool Resolve(const json& value, const ReferenceField& field, std::string& problem) override;

    static std::string Quote(const std::string& text);
    // The first key of an object that is not in the list, as a problem ("unknown key \"colour\"").
    static std::string UnknownKey(const json& item, std::initializer_list<const char*> keys);

private:
    struct Pending {
        Component* component;
        const json* fields; // null when the file gives none
        std::string objectPath;
    };

    // A copy of a template's root (its components, field values and children), named after it unless
    // the file names it; the file may place it and set its flags, not add to it.
    bool BuildTemplateCopy(const json& item, const json& templateEntry, Scene* scene, Transform* parent,
                         const std::string& parentPath, std::string& name, std::string& path,
                         SceneObject*& copy);
    bool ReadId(const json& item, Object* object, const std::string& objectPath, const std::string& where);
    bool BuildComponent(const json& entry, SceneObject* object, const std::string& path, std::size_t index);
    bool ReadPose(const json& pose, SceneObject* object, const std::string& path);

    static constexpr int maxDepth = 256;

    std::string _path;
    std::string _display;
    std::string _error;
    int _depth = 0;
    std::map<std::string, Object*> _ids;
    std::vector<Pending> _pending;
};

} // namespace Engine
