/*
 * Turns one content file's JSON into objects in two passes. BuildObject makes the hierarchy,
 * filing ids in _ids and each component the file lists, with its JSON fields, in _pending;
 * ReadFields then fills the fields and runs OnAfterLoad. The split lets a "#id" reference name
 * something further down the file, since the ids are filed by the time Resolve looks for one.
 * MapIds fills the same table from objects that exist already. A step that fails leaves its
 * message in _error and returns false, which ends the read; Resolve hands its message to the
 * caller instead.
 */
#include "engine/content/ContentFileReader.h"

#include "engine/content/AuthoredObjects.h"
#include "engine/content/ContentCache.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/Clone.h"
#include "engine/content/JsonValues.h"
#include "engine/core/MessageText.h"
#include "engine/core/TypeNames.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

constexpr const char* referenceForms = "expected \"#id\", {\"template\": path}, {\"asset\": path} or null";

// Sets a reference field to the target, or to the object it sits on, or to one of that object's
// components: "#tube" fills a SceneObject, a Transform or a PlayerCharacterTube field alike.
bool Assign(Object* target, const ReferenceField& field) {
    // The target itself is tried first, then its object, then that object's components in order,
    // where the first that fits wins. With two components of the field's type on one object, the
    // object's id gives the first of them, while the second component's own id gives the second.
    if (field.Set(target)) {
        return true;
    }
    SceneObject* object = dynamic_cast<SceneObject*>(target);
    if (object == nullptr) {
        if (auto* component = dynamic_cast<Component*>(target)) {
            object = component->sceneObject();
        }
    }
    if (object == nullptr) {
        return false;
    }
    if (field.Set(object)) {
        return true;
    }
    for (int i = 0; i < object->componentCount(); ++i) {
        if (field.Set(object->GetComponentAt(i))) {
            return true;
        }
    }
    return false;
}

// The name an object description gives, or the one its object gets without one.
std::string DefaultedName(const nlohmann::ordered_json& item) {
    // Has to arrive at the same name as BuildObject, because MapIds pairs the file's children with
    // live ones by it: the given name, else the template's, else SceneObject. A template that
    // cannot be loaded counts as none, and its message is dropped.
    if (auto name = item.find("name"); name != item.end() && name->is_string()) {
        return name->get<std::string>();
    }
    std::string normalized;
    std::string ignored;
    if (auto templateEntry = item.find("template");
        templateEntry != item.end() && templateEntry->is_string() &&
        ContentFiles::Normalize(templateEntry->get<std::string>(), normalized, ignored)) {
        if (SceneObject* original = ContentCache::Template(normalized, ignored)) {
            return original->name;
        }
    }
    return "SceneObject";
}

// An object's path in messages: the names from the root down, each made printable.
std::string PathOf(const std::string& parentPath, const std::string& name) {
    const std::string part = MessageText::Printable(name);
    return parentPath.empty() ? part : parentPath + "/" + part;
}

// "object \"Tube/Body\"": the path's parts are printable already, so it is quoted as it is.
std::string ObjectNamed(const std::string& objectPath) {
    std::string named = "object \"";
    named += objectPath;
    named += '"';
    return named;
}

} // namespace

using json = ContentFileReader::json;

ContentFileReader::ContentFileReader(std::string normalized)
    : _path(std::move(normalized)), _display(ContentFiles::Display(_path)) {}

bool ContentFileReader::Open(json& doc) {
    return ContentFiles::Read(_path, doc, _error);
}

// The function `fits` judges the value under the required key. A document that is not an object is
// treated as lacking the key and gets the expected message; that test has to come before
// UnknownKey, which needs an object to walk.
bool ContentFileReader::OpenTopLevel(json& doc, const char* required, bool (*fits)(const json& value),
                                     std::initializer_list<const char*> keys, const char* expected) {
    if (!Open(doc)) {
        return false;
    }
    auto found = doc.is_object() ? doc.find(required) : doc.end();
    if (found == doc.end() || !fits(*found)) {
        return Fail(expected);
    }
    if (std::string unknown = UnknownKey(doc, keys); !unknown.empty()) {
        return Fail(unknown);
    }
    return true;
}

std::string ContentFileReader::Quote(const std::string& text) {
    return MessageText::Quote(text);
}

// Gives the finished message for the first key outside the list, or an empty string when every key
// is known.
std::string ContentFileReader::UnknownKey(const json& item, std::initializer_list<const char*> keys) {
    for (auto it = item.begin(); it != item.end(); ++it) {
        bool known = false;
        for (const char* key : keys) {
            known = known || it.key() == key;
        }
        if (!known) {
            return "unknown key " + Quote(it.key());
        }
    }
    return {};
}

// Always returns false, so that a failing step can set the message and leave in one return
// statement.
bool ContentFileReader::Fail(const std::string& problem) {
    _error = _display + ": " + problem;
    return false;
}

bool ContentFileReader::FailAt(const std::string& objectPath, const std::string& problem) {
    return Fail(ObjectNamed(objectPath) + ": " + problem);
}

bool ContentFileReader::FailAt(const std::string& objectPath, const std::string& where,
                               const std::string& problem) {
    return Fail(ObjectNamed(objectPath) + ", " + where + ": " + problem);
}

// Either scene or parent must be given: without a parent the object is made in scene, while
// children are built with a null scene under their parent. The text in `where` names the JSON
// place in messages until the object has a path of its own. On failure, `made` holds the object if
// it got as far as being created; otherwise it is left as the caller set it.
bool ContentFileReader::BuildObject(const json& item, Scene* scene, Transform* parent,
                                    const std::string& where, const std::string& parentPath, bool sceneRoot,
                                    SceneObject*& made) {
    // Here _depth counts the objects still being built above this one. Were maxDepth 3, a root
    // would enter at 0, its child at 1 and its grandchild at 2, and an object below that would
    // meet 3 and be refused. This bounds the recursion, and so the stack a nested file can use.
    if (parentPath.size() > 0 && _depth >= maxDepth) {
        return FailAt(parentPath, where, "objects nested more than " + std::to_string(maxDepth) + " deep");
    }
    // Lowers the count again on every return below, early failures included.
    struct Deeper {
        int& depth;
        explicit Deeper(int& value) : depth(++value) {}
        ~Deeper() { --depth; }
    } deeper(_depth);
    if (!item.is_object()) {
        return parentPath.empty() ? Fail(where + ": expected an object")
                                  : FailAt(parentPath, where, "expected an object");
    }
    std::string name = "SceneObject";
    if (auto found = item.find("name"); found != item.end()) {
        if (!found->is_string()) {
            return parentPath.empty() ? Fail(where + ".name: expected a string")
                                      : FailAt(parentPath, where + ".name", "expected a string");
        }
        name = found->get<std::string>();
    }
    // Checked before anything is created. Away from a scene root, survivesLoads comes up as an
    // unknown key and is given a message of its own below.
    const std::string unknown =
        sceneRoot ? UnknownKey(item, {"name", "id", "template", "active", "layer", "transform", "components",
                                      "children", "survivesLoads"})
                  : UnknownKey(item, {"name", "id", "template", "active", "layer", "transform", "components",
                                      "children"});
    std::string path = PathOf(parentPath, name);
    if (!unknown.empty()) {
        if (!sceneRoot && item.contains("survivesLoads")) {
            return FailAt(path, "survivesLoads is only for root objects of a scene");
        }
        return FailAt(path, unknown);
    }

    SceneObject* object = nullptr;
    if (auto templateEntry = item.find("template"); templateEntry != item.end()) {
        if (!BuildTemplateCopy(item, *templateEntry, scene, parent, parentPath, name, path, object)) {
            return false;
        }
    } else {
        object = parent != nullptr ? SceneObject::Create(name, parent) : SceneObject::Create(name, *scene);
    }
    made = object;
    if (!ReadId(item, object, path, "")) {
        return false;
    }
    // For a template copy, the layer, transform and active keys override what the clone brought;
    // an absent key leaves the template's value.
    if (auto found = item.find("layer"); found != item.end()) {
        int layer = 0;
        std::string problem = JsonValues::Read(*found, layer);
        if (!problem.empty()) {
            return FailAt(path, "layer", problem);
        }
        object->SetLayer(layer);
    }
    if (auto found = item.find("survivesLoads"); found != item.end() && !found->is_boolean()) {
        return FailAt(path, "survivesLoads", "expected true or false");
    }
    if (auto found = item.find("components"); found != item.end()) {
        if (!found->is_array()) {
            return FailAt(path, "components", "expected an array");
        }
        for (std::size_t i = 0; i < found->size(); ++i) {
            if (!BuildComponent((*found)[i], object, path, i)) {
                return false;
            }
        }
    }
    // After the components: a special transform among them replaces the plain one.
    if (auto found = item.find("transform"); found != item.end() && !ReadPose(*found, object, path)) {
        return false;
    }
    // Also after the components, since the children hang from object->transform() and a special
    // transform must be in place by then.
    if (auto found = item.find("children"); found != item.end()) {
        if (!found->is_array()) {
            return FailAt(path, "children", "expected an array");
        }
        for (std::size_t i = 0; i < found->size(); ++i) {
            SceneObject* child = nullptr;
            if (!BuildObject((*found)[i], nullptr, object->transform(), "children[" + std::to_string(i) + "]",
                             path, false, child)) {
                return false;
            }
        }
    }
    if (auto found = item.find("active"); found != item.end()) {
        if (!found->is_boolean()) {
            return FailAt(path, "active", "expected true or false");
        }
        // Nothing here is live yet: this only sets the flag.
        object->SetActive(found->get<bool>());
    }
    return true;
}

bool ContentFileReader::ReadFields() {
    // A component without fields in the file is passed over here but still gets its OnAfterLoad
    // below.
    for (const Pending& pending : _pending) {
        if (pending.fields == nullptr) {
            continue;
        }
        JsonFieldReader reader(*pending.fields, pending.component->type().name, this);
        pending.component->Fields(reader);
        if (!reader.Finish()) {
            return Fail(ObjectNamed(pending.objectPath) + ", " + reader.error());
        }
    }
    // Only once every field of the file is in place, and only for a file that read in full.
    for (const Pending& pending : _pending) {
        // The list is in build order, an object's own components before those of its children. The
        // components of a template copy are not in it, as CloneSceneObject has already run their
        // OnAfterLoad.
        pending.component->OnAfterLoad();
    }
    _pending.clear();
    return true;
}

// Files the ids of `item` for objects that already exist, instead of building them. Nothing is
// reported: entries of the wrong shape are skipped, an entry with no live counterpart files no id,
// and for an id met twice emplace keeps the first.
void ContentFileReader::MapIds(const json& item, SceneObject* live) {
    if (auto id = item.find("id"); id != item.end() && id->is_string()) {
        _ids.emplace(id->get<std::string>(), live);
    }
    if (auto components = item.find("components"); components != item.end() && components->is_array()) {
        std::map<std::string, int> seen;
        for (const json& entry : *components) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                continue;
            }
            const std::string type = entry["type"].get<std::string>();
            // The number of earlier entries of this type, which is the position to look for among
            // the live ones. For the second Coin entry it is 1: the first live Coin lowers it to 0
            // without matching, and the second finds 0 and is taken. Components of other types
            // leave it alone, as && stops before the decrement.
            int wanted = seen[type]++;
            for (int c = 0; c < live->componentCount(); ++c) {
                Component* component = live->GetComponentAt(c);
                if (component->type().name == type && wanted-- == 0) {
                    if (auto id = entry.find("id"); id != entry.end() && id->is_string()) {
                        _ids.emplace(id->get<std::string>(), component);
                    }
                    break;
                }
            }
        }
    }
    if (auto children = item.find("children"); children != item.end() && children->is_array()) {
        std::map<std::string, int> seen;
        for (const json& child : *children) {
            if (!child.is_object()) {
                continue;
            }
            const std::string name = DefaultedName(child);
            // Counted as for the component types, here by name, so that siblings sharing a name
            // are paired in order.
            int wanted = seen[name]++;
            for (int i = 0; i < live->childObjectCount(); ++i) {
                SceneObject* candidate = live->GetChildObject(i);
                if (candidate->name == name && wanted-- == 0) {
                    MapIds(child, candidate);
                    break;
                }
            }
        }
    }
}

// Finds what a reference value names and hands it to the field. On failure the reason goes to
// `problem`, not to _error, without the name of the file or object.
bool ContentFileReader::Resolve(const json& value, const ReferenceField& field, std::string& problem) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text.size() < 2 || text[0] != '#') {
            problem = referenceForms;
            return false;
        }
        const std::string id = text.substr(1);
        auto found = _ids.find(id);
        if (found == _ids.end()) {
            problem = "no object or component with id " + Quote(id) + " in the file";
            return false;
        }
        if (!Assign(found->second, field)) {
            problem = Quote(text) + " is not and has no " + TypeNames::Short(*field.type);
            return false;
        }
        return true;
    }
    if (value.is_object() && value.size() == 1) {
        const bool templateEntry = value.contains("template");
        // When neither key is there, path refers to value itself, and the address comparison below
        // tells that case apart. Such an object, like one with several keys, ends at the last
        // message of this method.
        const json& path = templateEntry ? value["template"] : value.contains("asset") ? value["asset"] : value;
        if (&path != &value && path.is_string()) {
            std::string normalized;
            if (!ContentFiles::Normalize(path.get<std::string>(), normalized, problem)) {
                return false;
            }
            Object* target = templateEntry ? static_cast<Object*>(ContentCache::Template(normalized, problem))
                                    : static_cast<Object*>(ContentCache::Asset(normalized, problem));
            if (target == nullptr) {
                return false;
            }
            // A template may be stood for by one of its components, so Assign searches them; an
            // asset sits on no object and must fit the field itself.
            if (templateEntry ? Assign(target, field) : field.Set(target)) {
                return true;
            }
            problem = (templateEntry ? "template " : "asset ") + Quote(normalized) + " is not and has no " +
                      TypeNames::Short(*field.type);
            return false;
        }
    }
    problem = referenceForms;
    return false;
}

// The name and path come in with BuildObject's default and may be corrected here; copy is set only
// when the method succeeds.
bool ContentFileReader::BuildTemplateCopy(const json& item, const json& templateEntry, Scene* scene, Transform* parent,
                                        const std::string& parentPath, std::string& name, std::string& path,
                                        SceneObject*& copy) {
    if (!templateEntry.is_string()) {
        return FailAt(path, "template", "expected a path");
    }
    std::string normalized;
    std::string problem;
    if (!ContentFiles::Normalize(templateEntry.get<std::string>(), normalized, problem)) {
        return FailAt(path, "template", problem);
    }
    SceneObject* original = ContentCache::TemplateToCopy(normalized, problem);
    if (original == nullptr) {
        return FailAt(path, "template", problem);
    }
    // Under a parent Track, an unnamed copy of a template called Coin goes from Track/SceneObject
    // to Track/Coin, so that later messages use the name the object will have.
    if (!item.contains("name")) {
        name = original->name;
        path = PathOf(parentPath, name);
    }
    if (item.contains("components") || item.contains("children")) {
        return FailAt(path, "a template copy takes no \"components\" or \"children\" of its own");
    }
    if (parent != nullptr) {
        copy = CloneSceneObject(*original, parent, false);
    } else {
        // Cloned under a holder so that the copy is made in this scene, which is not running:
        // nothing of it is created before the whole file has loaded.
        SceneObject* holder = SceneObject::Create("", *scene);
        copy = CloneSceneObject(*original, holder->transform(), false);
        // Taken out before the holder is destroyed, so that it is no longer the holder's child by
        // then; false keeps the local pose the clone took from the template.
        copy->transform()->SetParent(nullptr, false);
        Object::DestroyImmediate(holder);
    }
    // Replaces the name the clone came with, which has " (copy)" at its end.
    copy->name = name;
    AuthoredObjects::Entry& entry = AuthoredObjects::Remember(*copy);
    entry.templatePath = normalized;
    entry.name = item.contains("name");
    entry.active = item.contains("active");
    entry.layer = item.contains("layer");
    // A transform of the wrong shape is passed over here; ReadPose reports it later in
    // BuildObject.
    if (auto pose = item.find("transform"); pose != item.end() && pose->is_object()) {
        entry.position = pose->contains("position");
        entry.rotation = pose->contains("rotation");
        entry.scale = pose->contains("scale");
    }
    return true;
}

bool ContentFileReader::ReadId(const json& item, Object* object, const std::string& objectPath,
                               const std::string& where) {
    auto found = item.find("id");
    if (found == item.end()) {
        return true;
    }
    const std::string at = where.empty() ? "id" : where + ".id";
    if (!found->is_string() || found->get<std::string>().empty()) {
        return FailAt(objectPath, at, "expected a non-empty string");
    }
    // Objects and components share one table, so an id may be given once in the whole file,
    // whichever it is on. On a clash emplace leaves the first holder in place and says so.
    if (!_ids.emplace(found->get<std::string>(), object).second) {
        return FailAt(objectPath, at, "the id " + Quote(found->get<std::string>()) + " is used twice");
    }
    return true;
}

bool ContentFileReader::BuildComponent(const json& entry, SceneObject* object, const std::string& path,
                                       std::size_t index) {
    const std::string where = "components[" + std::to_string(index) + "]";
    if (!entry.is_object()) {
        return FailAt(path, where, "expected an object");
    }
    auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string()) {
        return FailAt(path, where, "expected a \"type\" naming the component type");
    }
    const std::string name = typeName->get<std::string>();
    const std::string unknown = UnknownKey(entry, {"type", "id", "enabled", "fields"});
    if (!unknown.empty()) {
        // The name has not been matched to a type yet and may hold any text, so it is made
        // printable for the message.
        return FailAt(path, MessageText::Printable(name), unknown);
    }
    const ComponentType* type = ComponentTypes::Find(name);
    // The name is compared as well, so that Transform gets this message even if the lookup finds
    // no type by that name.
    if (type == &ComponentType::Of<Transform>() || name == "Transform") {
        return FailAt(path, name, "every object has one: give its pose under \"transform\"");
    }
    if (type == nullptr) {
        return FailAt(path, "unknown component type " + Quote(name));
    }
    Component* component = object->AddComponent(const_cast<ComponentType&>(*type));
    if (component == nullptr) {
        return FailAt(path, name, "this component type cannot be made");
    }
    if (!ReadId(entry, component, path, name)) {
        return false;
    }
    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (behaviour == nullptr) {
            return FailAt(path, name + ".enabled", "only behaviours can be switched off");
        }
        if (!enabled->is_boolean()) {
            return FailAt(path, name + ".enabled", "expected true or false");
        }
        behaviour->SetEnabled(enabled->get<bool>());
    }
    const json* fields = nullptr;
    if (auto found = entry.find("fields"); found != entry.end()) {
        if (!found->is_object()) {
            return FailAt(path, name + ".fields", "expected an object of fields");
        }
        // Points into the document, which must therefore stay alive and unchanged until ReadFields
        // has run.
        fields = &*found;
    }
    _pending.push_back({component, fields, path});
    return true;
}

bool ContentFileReader::ReadPose(const json& pose, SceneObject* object, const std::string& path) {
    if (!pose.is_object()) {
        return FailAt(path, "transform", "expected an object");
    }
    const std::string unknown = UnknownKey(pose, {"position", "rotation", "scale"});
    if (!unknown.empty()) {
        return FailAt(path, "transform", unknown);
    }
    // Starting from the present pose keeps what the file leaves out: a copy given only a position
    // keeps its template's rotation and scale. All three values are read before any is set, so a
    // bad one leaves the transform as it was.
    Transform* transform = object->transform();
    Vector3 position = transform->localPosition();
    Quaternion rotation = transform->localRotation();
    Vector3 scale = transform->localScale();
    std::string problem;
    if (auto found = pose.find("position");
        found != pose.end() && !(problem = JsonValues::Read(*found, position)).empty()) {
        return FailAt(path, "transform.position", problem);
    }
    if (auto found = pose.find("rotation");
        found != pose.end() && !(problem = JsonValues::Read(*found, rotation)).empty()) {
        return FailAt(path, "transform.rotation", problem);
    }
    if (auto found = pose.find("scale");
        found != pose.end() && !(problem = JsonValues::Read(*found, scale)).empty()) {
        return FailAt(path, "transform.scale", problem);
    }
    transform->SetLocalPositionAndRotation(position, rotation);
    transform->SetLocalScale(scale);
    return true;
}

} // namespace Engine
