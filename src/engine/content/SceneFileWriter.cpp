/*
 * Turns live object hierarchies, or one data asset, into indented JSON text. For a scene or
 * template, a FileWriter first walks the hierarchies in Prepare: it records which objects belong
 * to the file, runs the before-save hooks and writes the component fields. While fields are
 * written, references come back to Name, which hands out ids on demand and stores them in a map
 * shared by the whole writer. Object then builds the nested output from the live objects, the
 * stored fields and those ids, so it must run only after Prepare has succeeded for all roots. A
 * data asset uses the writer only to name its references.
 */
#include "engine/content/AuthoredObjects.h"
#include "engine/content/ContentCache.h"
#include "engine/content/DataAsset.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/content/JsonValues.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <vector>

namespace Engine {
namespace {

using json = nlohmann::ordered_json;

// Writes a set of object hierarchies: first every component's fields (handing out ids to the
// objects and components that references point at), then the objects with those ids.
class FileWriter final : public ContentReferenceNamer {
public:
    // Every hierarchy's before-save hooks run before any field is read, so that a hook may
    // derive data kept by another component of the file.
    bool Prepare(const std::vector<const SceneObject*>& roots) {
        // All roots are collected before any field is written, because Name decides from _inside
        // and _copies whether a target belongs to the file. Collecting root by root would make a
        // reference from the first root to the second look like one to an outside object.
        for (const SceneObject* root : roots) {
            if (!Collect(*root)) {
                return false;
            }
        }
        for (const SceneObject* root : roots) {
            BeforeSerialize(*root);
        }
        // This pass has to end before Object is called for any root: a field in the last root may
        // refer to an object in the first, which gets its id only at that moment.
        for (const SceneObject* root : roots) {
            if (!WriteFields(*root)) {
                return false;
            }
        }
        return true;
    }

    // `sceneRoot`: a root of a scene file, which may be marked to survive loads.
    json Object(const SceneObject& object, bool sceneRoot) const {
        // The entry may be null for an ordinary object. It is dereferenced only for a copy, which
        // Collect registers only when it found an entry, so the authored record must still exist
        // when Object runs.
        const AuthoredObjects::Entry* entry = AuthoredObjects::Find(object);
        if (auto copy = _copies.find(&object); copy != _copies.end()) {
            return Copy(object, *copy->second, *entry, sceneRoot);
        }
        json item = json::object();
        item["name"] = object.name;
        // Only something that a reference was written to has an id; everything else goes without
        // the key. The keys below likewise appear only when the value differs from the default,
        // such as a layer other than 0.
        if (auto id = _ids.find(&object); id != _ids.end()) {
            item["id"] = id->second;
        }
        if (!object.activeSelf()) {
            item["active"] = false;
        }
        if (object.layer() != 0) {
            item["layer"] = object.layer();
        }
        if (sceneRoot && Survives(object, entry)) {
            item["survivesLoads"] = true;
        }
        const Transform& transform = *object.transform();
        json pose = json::object();
        if (transform.localPosition() != Vector3(0.0f)) {
            pose["position"] = JsonValues::Write(transform.localPosition());
        }
        if (transform.localRotation() != Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) {
            pose["rotation"] = JsonValues::Write(transform.localRotation());
        }
        if (transform.localScale() != Vector3(1.0f)) {
            pose["scale"] = JsonValues::Write(transform.localScale());
        }
        if (!pose.empty()) {
            item["transform"] = std::move(pose);
        }
        json components = json::array();
        for (int i = 0; i < object.componentCount(); ++i) {
            const Component* component = object.GetComponentAt(i);
            // The plain transform is the pose above; a special one is listed with its fields.
            if (&component->type() == &ComponentType::Of<Transform>()) {
                continue;
            }
            // This entry is the component's JSON and hides the authored record of the same name
            // above.
            json entry = json::object();
            entry["type"] = component->type().name;
            if (auto id = _ids.find(component); id != _ids.end()) {
                entry["id"] = id->second;
            }
            if (const auto* behaviour = dynamic_cast<const Behaviour*>(component);
                behaviour && !behaviour->enabled()) {
                entry["enabled"] = false;
            }
            // Looked up with find because the method is const and operator[] would insert. A
            // component without written fields is still listed, by its type alone.
            if (auto fields = _fields.find(component); fields != _fields.end() && !fields->second.empty()) {
                entry["fields"] = fields->second;
            }
            components.push_back(std::move(entry));
        }
        if (!components.empty()) {
            item["components"] = std::move(components);
        }
        // Children follow in index order and are never scene roots, hence the false: survivesLoads
        // is written for roots only.
        if (object.childObjectCount() > 0) {
            json children = json::array();
            for (int i = 0; i < object.childObjectCount(); ++i) {
                children.push_back(Object(*object.GetChildObject(i), false));
            }
            item["children"] = std::move(children);
        }
        return item;
    }

    // Puts into `out` either a "#id" string for something in this file or a one-key object with
    // the path of a loaded template or asset. The cases are tried in order: a component of a
    // template copy, anything else in the file, then content known to the cache. What matches none
    // of them gets an error text and false.
    bool Name(const Engine::Object& target, json& out, std::string& error) override {
        const auto* object = dynamic_cast<const SceneObject*>(&target);
        const auto* component = dynamic_cast<const Component*>(&target);
        const SceneObject* owner = object != nullptr      ? object
                                  : component != nullptr ? component->sceneObject()
                                                         : nullptr;
        // Must come before the _inside test, since a copy's root is in that set too. The general
        // case would hand out an id for the component, and Copy writes no components that could
        // carry it.
        if (owner != nullptr && _copies.count(owner) != 0 && component != nullptr) {
            // A copy's components have no ids of their own: its id names them, which the reader
            // takes for the first component of the type.
            for (int i = 0; owner->GetComponentAt(i) != component; ++i) {
                // With components Transform, Light, Light, a reference to the first Light passes
                // index 0 and stops at 1, while one to the second meets the same type at 1 and
                // fails. The loop has no bound of its own: it relies on the owner holding the
                // component.
                if (&owner->GetComponentAt(i)->type() == &component->type()) {
                    error = "refers to a " + component->type().name + " of " + owner->path() +
                            " other than its first, which the file cannot name on a template copy";
                    return false;
                }
            }
            // Appended, not concatenated to a literal: GCC 12 at -O3 warns of a false overlap.
            std::string id = "#";
            id += IdOf(*owner, owner, nullptr);
            out = id;
            return true;
        }
        if (owner != nullptr && _inside.count(owner) != 0) {
            // The plain transform has no entry of its own: the object's id names it.
            const bool plainTransform =
                component != nullptr && &component->type() == &ComponentType::Of<Transform>();
            std::string id = "#";
            id += plainTransform ? IdOf(*owner, owner, nullptr) : IdOf(target, owner, component);
            out = id;
            return true;
        }
        // An object or component counts as part of a template; a target that is neither is written
        // under "asset".
        if (const std::string* path = ContentCache::PathOf(target)) {
            out = {{owner != nullptr ? "template" : "asset", *path}};
            return true;
        }
        // A component with no path of its own is named by the template its object was loaded as;
        // which component was meant is not recorded.
        if (component != nullptr) {
            if (const std::string* path = ContentCache::PathOf(*owner)) {
                out = {{"template", *path}};
                return true;
            }
        }
        // Objects below a copy's root are missing from _inside because Collect stops there, so
        // they end up here and get a more precise message. A null owner is fine: CopyAbove then
        // returns null.
        if (const SceneObject* copy = CopyAbove(owner)) {
            error = "refers to " + owner->path() + ", inside the copy of " + _copyPaths.at(copy) +
                    ", which the file cannot name";
            return false;
        }
        error = owner != nullptr ? "refers to " + owner->path() + ", which is outside the file"
                                 : "refers to an object that was not loaded from a file";
        return false;
    }

    const std::string& error() const { return _error; }

private:
    // A template copy is written as the file gave it, so what is below its root is the template's:
    // it is not part of this file.
    bool Collect(const SceneObject& object) {
        // Inserted before the template check, so that the root of a copy can itself be referred to
        // by id.
        _inside.insert(&object);
        if (const AuthoredObjects::Entry* entry = AuthoredObjects::Find(object);
            entry != nullptr && !entry->templatePath.empty()) {
            std::string problem;
            // The original is needed later, as Copy compares against it. If it cannot be had, the
            // whole write fails, and nothing below this object is visited.
            const SceneObject* original = ContentCache::Template(entry->templatePath, problem);
            if (original == nullptr) {
                _error = "object \"" + object.path() + "\", template: " + problem;
                return false;
            }
            _copies[&object] = original;
            _copyPaths[&object] = entry->templatePath;
            return true;
        }
        for (int i = 0; i < object.childObjectCount(); ++i) {
            if (!Collect(*object.GetChildObject(i))) {
                return false;
            }
        }
        return true;
    }

    // Either source is enough: the live flag or the authored record. The entry may be null.
    static bool Survives(const SceneObject& object, const AuthoredObjects::Entry* entry) {
        return object.survivesLoads() || (entry != nullptr && entry->survivesLoads);
    }

    // The template path, the keys the file gave, and those in which the copy now differs from the
    // template; the rest follows the template, including later changes to it.
    json Copy(const SceneObject& object, const SceneObject& original, const AuthoredObjects::Entry& entry,
              bool sceneRoot) const {
        json item = json::object();
        item["template"] = entry.templatePath;
        if (entry.name || object.name != original.name) {
            item["name"] = object.name;
        }
        if (auto id = _ids.find(&object); id != _ids.end()) {
            item["id"] = id->second;
        }
        // Unlike in Object, the value is written even when it is true: an active copy of an
        // inactive template has to say so. The same goes for layer 0 below.
        if (entry.active || object.activeSelf() != original.activeSelf()) {
            item["active"] = object.activeSelf();
        }
        // If the template has layer 3 and the file gave the copy layer 3 as well, the key is kept,
        // so the copy stays on 3 when the template moves to 5. Had the file not given it, the key
        // would be left out.
        if (entry.layer || object.layer() != original.layer()) {
            item["layer"] = object.layer();
        }
        if (sceneRoot && Survives(object, &entry)) {
            item["survivesLoads"] = true;
        }
        const Transform& transform = *object.transform();
        // The pose is measured against the template's root, not against the identity, so a copy
        // moved back to the origin still writes its position when the template's is elsewhere.
        const Transform& templateTransform = *original.transform();
        json pose = json::object();
        if (entry.position || transform.localPosition() != templateTransform.localPosition()) {
            pose["position"] = JsonValues::Write(transform.localPosition());
        }
        if (entry.rotation || transform.localRotation() != templateTransform.localRotation()) {
            pose["rotation"] = JsonValues::Write(transform.localRotation());
        }
        if (entry.scale || transform.localScale() != templateTransform.localScale()) {
            pose["scale"] = JsonValues::Write(transform.localScale());
        }
        if (!pose.empty()) {
            item["transform"] = std::move(pose);
        }
        return item;
    }

    // The nearest template copy of this file above the object (or the object itself), or null.
    const SceneObject* CopyAbove(const SceneObject* object) const {
        for (; object != nullptr; object = object->transform()->parent() != nullptr
                                               ? object->transform()->parent()->sceneObject()
                                               : nullptr) {
            if (_copies.count(object) != 0) {
                return object;
            }
        }
        return nullptr;
    }

    // Goes down into template copies too, unlike Collect and WriteFields, so hooks run on
    // components whose fields are not written.
    static void BeforeSerialize(const SceneObject& object) {
        for (int i = 0; i < object.componentCount(); ++i) {
            object.GetComponentAt(i)->OnBeforeSave();
        }
        for (int i = 0; i < object.childObjectCount(); ++i) {
            BeforeSerialize(*object.GetChildObject(i));
        }
    }

    // Fills _fields depth first and stops at the first component that fails, with the object's
    // path put before the message. A copy is skipped with everything below it, so references held
    // inside it are never named.
    bool WriteFields(const SceneObject& object) {
        if (_copies.count(&object) != 0) {
            return true;
        }
        for (int i = 0; i < object.componentCount(); ++i) {
            Component* component = object.GetComponentAt(i);
            json fields = json::object();
            // Passing this as the namer lets reference fields call back into Name, so _ids grows
            // while the fields are being written.
            JsonFieldWriter writer(fields, component->type().name, this);
            component->Fields(writer);
            if (writer.failed()) {
                _error = "object \"" + object.path() + "\", " + writer.error();
                return false;
            }
            _fields[component] = std::move(fields);
        }
        for (int i = 0; i < object.childObjectCount(); ++i) {
            if (!WriteFields(*object.GetChildObject(i))) {
                return false;
            }
        }
        return true;
    }

    // Gives a target its id on first use and the same one from then on. The base is the owner's
    // path, plus a colon and the type for a component: a Light on an object with path Lamp becomes
    // "Lamp:Light".
    std::string IdOf(const Engine::Object& target, const SceneObject* owner, const Component* component) {
        if (auto found = _ids.find(&target); found != _ids.end()) {
            return found->second;
        }
        std::string base = owner->path();
        if (component != nullptr) {
            base += ":" + component->type().name;
        }
        std::string id = base;
        // The insert is both the test and the reservation. If three targets share the base "Tree",
        // the first gets "Tree", the second "Tree~2", and the third fails on both and gets
        // "Tree~3".
        for (int n = 2; !_used.insert(id).second; ++n) {
            id = base + "~" + std::to_string(n);
        }
        _ids[&target] = id;
        return id;
    }

    // The objects that can be named by an id: all those Collect visited, including the roots of
    // copies but nothing below them.
    std::set<const SceneObject*> _inside;
    std::map<const SceneObject*, const SceneObject*> _copies; // a copy of this file -> its template
    std::map<const SceneObject*, std::string> _copyPaths;
    std::map<const Engine::Object*, std::string> _ids;
    // Every id text handed out so far, kept so that no two targets of one file share one.
    std::set<std::string> _used;
    std::map<const Component*, json> _fields;
    std::string _error;
};

std::string Text(const json& doc) {
    return doc.dump(2) + "\n";
}

} // namespace

namespace SceneFile {

// On failure only `error` is set and `text` keeps what it held, because the text is assigned as
// the last step. The other two writers behave the same way.
bool WriteScene(const Scene& scene, std::string& text, std::string& error) {
    FileWriter writer;
    const std::vector<const SceneObject*> roots(scene.rootObjects().begin(), scene.rootObjects().end());
    if (!writer.Prepare(roots)) {
        error = writer.error();
        return false;
    }
    json objects = json::array();
    for (const SceneObject* root : scene.rootObjects()) {
        objects.push_back(writer.Object(*root, true));
    }
    text = Text({{"objects", std::move(objects)}});
    return true;
}

// The root is passed as no scene root, so survivesLoads is not written for it. If its authored
// record names a template, it is written as a copy of that one.
bool WriteTemplate(const SceneObject& root, std::string& text, std::string& error) {
    FileWriter writer;
    if (!writer.Prepare({&root})) {
        error = writer.error();
        return false;
    }
    text = Text({{"object", writer.Object(root, false)}});
    return true;
}

bool WriteDataAsset(DataAsset& asset, std::string& text, std::string& error) {
    // Prepare is not called, so this writer knows no objects of its own: a reference resolves only
    // through a path in the content cache, and any other makes the write fail.
    FileWriter namer;
    json fields = json::object();
    JsonFieldWriter writer(fields, asset.type().name, &namer);
    // The hook runs before Fields reads the asset, so that data it derives gets into the file.
    asset.OnBeforeSave();
    asset.Fields(writer);
    if (writer.failed()) {
        error = writer.error();
        return false;
    }
    json doc = {{"type", asset.type().name}};
    if (!fields.empty()) {
        doc["fields"] = std::move(fields);
    }
    text = Text(doc);
    return true;
}

} // namespace SceneFile
} // namespace Engine
