#pragma once

#include "engine/render/PropertyStore.h"

namespace Engine {

// Shader values that override those of a material when a renderer draws with the block. A block
// allocates nothing once it has held as many values as it is given (PropertyStore), so one block
// can be refilled every frame:
//
//   renderer->GetPropertyBlock(_block, 1);
//   _block.SetColor(_colorId, color);
//   renderer->SetPropertyBlock(_block, 1);
class MaterialPropertyBlock : public PropertyStore<PropertyValue> {};

} // namespace Engine
