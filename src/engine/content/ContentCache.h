#pragma once

// Engine-internal: the per-process cache of templates and data assets behind Resources, used by the
// file readers to resolve {"template": ...} and {"asset": ...} references.

#include <string>

namespace Engine {

class DataAsset;
class SceneObject;
class Object;

namespace ContentCache {

// The template root or data asset of a normalised content path, loading it on first use. On
// failure, null and `error` is the failing file's own line. Files that refer to each other load
// as one group: while the group loads, a reference back gives the object whose fields are still
// being read (and whose OnAfterLoad has not run yet).
SceneObject* Template(const std::string& normalized, std::string& error);
DataAsset* Asset(const std::string& normalized, std::string& error);
// The template root to clone for a template copy: as Template, but a template whose fields are still
// being read (a copy that leads back to itself) fails, as it cannot be copied yet.
SceneObject* TemplateToCopy(const std::string& normalized, std::string& error);
// The content path of a cached template root or data asset, or null.
const std::string* PathOf(const Object& object);

} // namespace ContentCache
} // namespace Engine
