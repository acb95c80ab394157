/*
 * Makes data assets from their type's factory, tying each to that type.
 */
#include "engine/content/DataAsset.h"

namespace Engine {

DataAsset* DataAssetType::Create() const {
    if (create == nullptr) {
        return nullptr;
    }
    DataAsset* asset = create();
    // Without this, type() would dereference null.
    asset->_type = this;
    return asset;
}

void DataAsset::Fields(FieldVisitor& visitor) {
    (void)visitor;
}

} // namespace Engine
