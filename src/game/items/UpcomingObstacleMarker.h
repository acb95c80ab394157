#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "recycling/Managed/RecycleableComponent.h"

namespace Engine {
class MeshRenderer;
class Transform;
} // namespace Engine

namespace Game {

// A pooled marker that sits on an upcoming obstacle. Its renderer draws two materials; only the
// second one is tinted, through a property block of the marker's own, so a marker fades without
// touching the shared material and without allocating once its block has held the colour.
class UpcomingObstacleMarker : public Recycling::Managed::RecycleableComponent<UpcomingObstacleMarker> {
public:
    // The material index the tint goes to.
    static constexpr int tintedMaterialIndex = 1;

    void UpdateMarker(const Engine::Vector3& position, const Engine::Quaternion& rotation, const Engine::Color& color);

    Engine::MeshRenderer* renderer() const { return _renderer; }
    // The tint last written, read back from the renderer (transparent black before the first).
    Engine::Color color() const;

protected:
    void OnCreate() override;

private:
    Engine::Transform* _transform = nullptr;
    Engine::MeshRenderer* _renderer = nullptr;
    Engine::MaterialPropertyBlock _propertyBlock;
    int _colorNameId = -1;
};

} // namespace Game
