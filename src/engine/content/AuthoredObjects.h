#pragma once

// Engine-internal: what a content file said about the objects it built that the objects
// themselves do not keep, so that the writer can say it again. A template copy is only a copy
// while the file says so: a clone made at run time (Clone) is an object of its own and
// has no entry here.

#include <string>

namespace Engine {

class SceneObject;

namespace AuthoredObjects {

struct Entry {
    // For a template copy: the normalised content path of the template; empty for any other object.
    std::string templatePath;
    // The keys the file gave a copy, which are written again even where they match the template.
    bool name = false;
    bool active = false;
    bool layer = false;
    bool position = false;
    bool rotation = false;
    bool scale = false;
    // A scene root the file marked to survive loads.
    bool survivesLoads = false;
};

// The entry of an object built from a file, made empty on first use.
Entry& Remember(const SceneObject& object);
// The entry of a live object, or null when the file said nothing more about it.
const Entry* Find(const SceneObject& object);

} // namespace AuthoredObjects
} // namespace Engine
