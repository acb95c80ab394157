#pragma once

// Engine-internal: the per-process cache of prefabs and data assets behind Resources, used by the
// file readers to resolve {"prefab": ...} and {"asset": ...} references.

#include <string>

namespace Engine {

class DataAsset;
class GameObject;
class Object;

namespace ContentCache {

// The prefab root or data asset of a normalised content path, loading it on first use. On
// failure, null and `error` is the failing file's own line. Files that refer to each other load
// as one group: while the group loads, a reference back gives the object whose fields are still
// being read (and whose OnAfterLoad has not run yet).
GameObject* Prefab(const std::string& normalized, std::string& error);
DataAsset* Asset(const std::string& normalized, std::string& error);
// The prefab root to clone for a prefab copy: as Prefab, but a prefab whose fields are still
// being read (a copy that leads back to itself) fails, as it cannot be copied yet.
GameObject* PrefabToCopy(const std::string& normalized, std::string& error);
// The content path of a cached prefab root or data asset, or null.
const std::string* PathOf(const Object& object);

} // namespace ContentCache
} // namespace Engine
