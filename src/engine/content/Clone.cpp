/*
 * Copies an object tree in stages, so that no component of the copy goes live with half its
 * fields. CopyHierarchy builds the objects and their components under an inactive root and notes
 * in a CloneMap which copy belongs to which original; CloneHierarchy then copies the fields
 * through that map and runs OnAfterLoad. The public functions put the root in its place and only
 * then give it the original's active flag. Data assets have no hierarchy and are copied without a
 * map.
 */
#include "engine/content/Clone.h"

#include "engine/content/FieldCopy.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Engine {
namespace {

// A component whose fields are still to be copied, with its copy. A plain Transform is not listed,
// as its pose is copied directly; it gets neither CopyFields nor OnAfterLoad.
struct ClonePair {
    const Component* original;
    Component* clone;
};

// Builds the copy of one object and its children under `parent` (already inactive, so nothing
// is created or enabled while the copy is incomplete).
SceneObject* CopyHierarchy(const SceneObject& original, Transform* parent, Scene& scene, CloneMap& map,
                          std::vector<ClonePair>& pairs) {
    SceneObject* copy = parent != nullptr ? SceneObject::Create(original.name, parent)
                                         : SceneObject::Create(original.name, scene);
    if (parent == nullptr) {
        // The root stays inactive until every field is in place.
        copy->SetActive(false);
    } else {
        copy->SetActive(original.activeSelf());
    }
    copy->SetLayer(original.layer());
    const Transform* from = original.transform();
    if (&from->type() != &ComponentType::Of<Transform>()) {
        // A special transform (a rectangle transform) is a component with fields of its own.
        if (Component* special = copy->AddComponent(from->type())) {
            pairs.push_back({from, special});
        }
    }
    // Fetched only now, because adding a special transform replaces the plain one; the map and the
    // children need the transform that stays.
    Transform* to = copy->transform();
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    map[&original] = copy;
    map[from] = to;

    // Index 0 is the transform, dealt with above.
    for (int i = 1; i < original.componentCount(); ++i) {
        const Component* component = original.GetComponentAt(i);
        Component* cloned = copy->AddComponent(component->type());
        // The rest of the copy goes on without this component. It gets no map entry, so
        // CloneComponent returns null if it was the one asked for.
        if (cloned == nullptr) {
            Log::Error("Cannot clone component " + component->type().name + " of " + original.path() +
                       ": the type cannot be made");
            continue;
        }
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(component)) {
            static_cast<Behaviour*>(cloned)->SetEnabled(behaviour->enabled());
        }
        map[component] = cloned;
        pairs.push_back({component, cloned});
    }
    for (int i = 0; i < original.childObjectCount(); ++i) {
        CopyHierarchy(*original.GetChildObject(i), to, scene, map, pairs);
    }
    return copy;
}

SceneObject* CloneHierarchy(const SceneObject& original, Transform* parent, CloneMap& map) {
    // The parent only chooses the scene here; the root is built without one and attached by the
    // caller once its fields are in place.
    Scene& scene = parent != nullptr && parent->sceneObject()->scene() != nullptr
                       ? *parent->sceneObject()->scene()
                       : SceneManager::creationScene();
    std::vector<ClonePair> pairs;
    SceneObject* root = CopyHierarchy(original, nullptr, scene, map, pairs);
    root->name += " (copy)";
    // Fields wait until the whole tree exists, so that a reference from the first child to the
    // last already finds its copy in the map.
    for (const ClonePair& pair : pairs) {
        CopyFields(const_cast<Component&>(*pair.original), *pair.clone, &map);
    }
    // As after reading a file: once every field of the copy is in place, before it is created.
    for (const ClonePair& pair : pairs) {
        pair.clone->OnAfterLoad();
    }
    return root;
}

// The world pose is set while the root has no parent, so SetParent with keepWorldPose carries it
// over; otherwise the root still holds the local pose from CopyHierarchy. With no rotation or
// scale, an original at local x 2 under a parent at x 10 stays at world x 12 with keepWorldPose,
// and sits at x 2 under the new parent without it.
void Place(SceneObject* root, const SceneObject& original, Transform* parent, bool keepWorldPose) {
    Transform* transform = root->transform();
    if (parent == nullptr || keepWorldPose) {
        transform->SetPositionAndRotation(original.transform()->position(), original.transform()->rotation());
    }
    if (parent != nullptr) {
        transform->SetParent(parent, keepWorldPose);
    }
}

} // namespace

SceneObject* CloneSceneObject(const SceneObject& original, Transform* parent, bool keepWorldPose) {
    CloneMap map;
    SceneObject* root = CloneHierarchy(original, parent, map);
    Place(root, original, parent, keepWorldPose);
    root->SetActive(original.activeSelf());
    return root;
}

SceneObject* CloneSceneObject(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent) {
    CloneMap map;
    SceneObject* root = CloneHierarchy(original, parent, map);
    if (parent != nullptr) {
        root->transform()->SetParent(parent, false);
    }
    // Set after the parent, because these are world values: set earlier, SetParent with false
    // would keep them as local ones.
    root->transform()->SetPositionAndRotation(position, rotation);
    root->SetActive(original.activeSelf());
    return root;
}

Component* CloneComponent(const Component& original, Transform* parent, bool keepWorldPose) {
    CloneMap map;
    const SceneObject& object = *original.sceneObject();
    SceneObject* root = CloneHierarchy(object, parent, map);
    Place(root, object, parent, keepWorldPose);
    auto found = map.find(&original);
    Component* clone = found != map.end() ? static_cast<Component*>(found->second) : nullptr;
    root->SetActive(object.activeSelf());
    return clone;
}

Component* CloneComponent(const Component& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent) {
    CloneMap map;
    const SceneObject& object = *original.sceneObject();
    SceneObject* root = CloneHierarchy(object, parent, map);
    if (parent != nullptr) {
        root->transform()->SetParent(parent, false);
    }
    root->transform()->SetPositionAndRotation(position, rotation);
    auto found = map.find(&original);
    Component* clone = found != map.end() ? static_cast<Component*>(found->second) : nullptr;
    root->SetActive(object.activeSelf());
    return clone;
}

DataAsset* CloneDataAsset(const DataAsset& original) {
    DataAsset* clone = original.type().Create();
    if (clone == nullptr) {
        Log::Error("Cannot clone data asset " + original.name + ": its type cannot be made");
        return nullptr;
    }
    clone->name = original.name + " (copy)";
    // No map is passed, so the copy's references keep pointing at what the original's point at.
    CopyFields(const_cast<DataAsset&>(original), *clone);
    clone->OnAfterLoad();
    return clone;
}

} // namespace Engine
