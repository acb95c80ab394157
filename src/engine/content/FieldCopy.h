#pragma once

#include <unordered_map>

namespace Engine {

class Component;
class DataAsset;
class Object;

// Original object -> its clone. References found in the map are redirected to the clone;
// every other reference is copied as it is.
using CloneMap = std::unordered_map<const Object*, Object*>;

// Copies every serialised field of `source` onto `target`, which must be of the same class.
// False (with an error naming the component and field) when the field lists do not match.
bool CopyFields(Component& source, Component& target, const CloneMap* remap = nullptr);
bool CopyFields(DataAsset& source, DataAsset& target, const CloneMap* remap = nullptr);

} // namespace Engine
