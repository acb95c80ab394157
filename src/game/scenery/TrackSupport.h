#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "game/scenery/FlatMeshBuilder.h"
#include "recycling/Unmanaged/RecycleableComponent.h"

namespace Game {

// A pooled trestle under the chute: a cap beam across the piece's underside, two splayed legs
// down to the land and cross braces between them every `_braceSpacing` metres. Its mesh is its
// own and is rebuilt (in place, the same number of faces every time) when it is placed.
class TrackSupport : public Recycling::Unmanaged::RecycleableComponent<TrackSupport> {
public:
    static constexpr int maxBraces = 10;

    // Stands the trestle with its cap's top at `top`, turned by `rotation` (its x across the
    // chute), the legs `halfWidth` from the middle and reaching `height` down.
    void Place(const Engine::Vector3& top, const Engine::Quaternion& rotation, float halfWidth, float height,
               float gameDistance);

    // The game distance of the chute it holds up.
    float gameDistance() const { return _gameDistance; }
    float height() const { return _height; }
    const Engine::Mesh& mesh() const { return _mesh; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;

private:
    void Rebuild(float halfWidth, float height);

    float _beamSize = 0.5f;
    float _legSize = 0.45f;
    // How far each leg leans out per metre of height.
    float _splay = 0.1f;
    float _braceSpacing = 7.0f;
    Engine::Color _color{0.56f, 0.42f, 0.3f, 1.0f};

    float _gameDistance = 0.0f;
    float _height = 0.0f;
    Engine::Mesh _mesh;
    FlatMeshBuilder _builder;
};

} // namespace Game
