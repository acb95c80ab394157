#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

#include "engine/core/TypeRegistry.h"

#include <string>
#include <string_view>

namespace Engine {

class DataAsset;
class FieldVisitor;

// Describes one data-asset class: its name in content files and how to make one.
struct DataAssetType {
    static constexpr const char* family = "Data asset type";
    std::string name;
    DataAsset* (*create)() = nullptr;

    template <class T> static DataAssetType& Of();
    // A new asset of this type (null for a type that cannot be made).
    DataAsset* Create() const;
};

// Authored data that is not part of a scene: tuning tables, track segments, patterns. Declares
// its serialised fields once, like a component, and may derive run-time data after loading.
class DataAsset : public Object {
public:
    std::string name;

    const DataAssetType& type() const { return *_type; }

    virtual void Fields(FieldVisitor& visitor);
    // Called once the fields are in place: after loading, and on a clone after copying.
    virtual void OnAfterLoad() {}
    // Called when the content writer is about to read the fields for a file: the place to
    // derive authoring data that the file stores.
    virtual void OnBeforeSave() {}

    template <class T> static T* CreateInstance() { return static_cast<T*>(DataAssetType::Of<T>().Create()); }

protected:
    DataAsset() = default;

private:
    friend struct DataAssetType;
    const DataAssetType* _type = nullptr;
};

template <class T> DataAssetType& DataAssetType::Of() {
    static DataAssetType type = DescribeClass<DataAssetType, DataAsset, T>();
    return type;
}

// The registry of data-asset types by name.
class DataAssetTypes : public TypeRegistry<DataAssetType> {
public:
    template <class T> static bool Register(std::string_view name) { return Add(DataAssetType::Of<T>(), name); }
};

} // namespace Engine

// In a .cpp file: ENGINE_REGISTER_ASSET(Game::TrackSegment, "TrackSegment");
#define ENGINE_REGISTER_ASSET(Type, Name)                                                                    \
    static const bool ENGINE_CONCAT(engineAssetRegistration_, __LINE__) =                                    \
        ::Engine::DataAssetTypes::Register<Type>(Name)
