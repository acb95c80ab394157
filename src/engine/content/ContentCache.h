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
// failure, null and `error` is the failing file's own line. A file that refers back to itself
// (directly or through others) fails instead of loading forever.
GameObject* Prefab(const std::string& normalized, std::string& error);
DataAsset* Asset(const std::string& normalized, std::string& error);
// The content path of a cached prefab root or data asset, or null.
const std::string* PathOf(const Object& object);

} // namespace ContentCache
} // namespace Engine
