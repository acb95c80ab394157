#include "engine/content/DataAsset.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>

namespace Engine {
namespace {

std::map<std::string, DataAssetType*, std::less<>>& Registry() {
    static std::map<std::string, DataAssetType*, std::less<>> registry;
    return registry;
}

} // namespace

std::string DataAssetType::NameOf(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

DataAsset* DataAssetType::Create() const {
    if (create == nullptr) {
        return nullptr;
    }
    DataAsset* asset = create();
    asset->_type = this;
    return asset;
}

void DataAsset::Fields(FieldVisitor& visitor) {
    (void)visitor;
}

bool DataAssetTypes::Add(DataAssetType& type, std::string_view name) {
    auto& registry = Registry();
    auto found = registry.find(name);
    if (found != registry.end() && found->second != &type) {
        Log::Error("Data asset type name registered twice: " + std::string(name));
        return false;
    }
    type.name = std::string(name);
    registry[type.name] = &type;
    return true;
}

const DataAssetType* DataAssetTypes::Find(std::string_view name) {
    auto& registry = Registry();
    auto found = registry.find(name);
    return found != registry.end() ? found->second : nullptr;
}

} // namespace Engine
