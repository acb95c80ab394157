#include "game/body/TubeHoles.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/UpdateOrders.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/body/TubeDisplacement.h"
#include "game/body/TubeHoleParticle.h"

#include <limits>

ENGINE_REGISTER_COMPONENT(Game::TubeHoles, "TubeHoles");

namespace Game {

namespace {
// More holes than this in one run are unusual; the list only grows past it, never per frame.
constexpr size_t reservedHoles = 16;
} // namespace

void TubeHoles::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tubeHoleParticleTemplate", _tubeHoleParticleTemplate);
}

void TubeHoles::OnCreate() {
    _tube = GetComponentInParent<PlayerCharacterTube>();
    _tubeDisplacement = GetComponent<TubeDisplacement>();
    _holes.reserve(reservedHoles);
}

void TubeHoles::OnEnable() {
    if (_tube == nullptr) {
        return;
    }
    _tubeLink.Listen(*_tube);
    _tube->AddUpdateListener<&TubeHoles::UpdateHoles>(this, TubeListenerOrders::holes);
    _tube->AddDamageListener<&TubeHoles::OnTubeDamaged>(this, TubeDamageOrders::holes);
}

// The sprays stay where they are (a scene being torn down may have freed them already); the tube's
// next step after enabling again brings them up to date.
void TubeHoles::OnDisable() {
    _tubeLink.Stop(*this);
}

void TubeHoles::OnTubeDamaged(const Engine::Vector3& position, const Engine::Vector3&, float, float) {
    if (_tubeDisplacement == nullptr) {
        return;
    }
    const Engine::Vector3 hit = transform()->InverseTransformPoint(position);
    const Engine::Vector3 side = Engine::Vec::Normalize(hit);
    const auto& vertices = _tubeDisplacement->vertices();
    const auto& normals = _tubeDisplacement->originalNormals();
    float best = std::numeric_limits<float>::max();
    int index = -1;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Engine::Vector3& n = normals[i];
        // The upper half of the tube, on the side of the hit (seen in the x-y plane).
        if (n.y < 0.0f || n.x * side.x + n.y * side.y < 0.0f) {
            continue;
        }
        const float distance = Engine::Vec::SqrMagnitude(hit - vertices[i]);
        if (distance < best) {
            best = distance;
            index = static_cast<int>(i);
        }
    }
    if (index < 0) {
        return;
    }
    if (TubeHoleParticle* spray = TubeHoleParticle::Activate(_tubeHoleParticleTemplate, nullptr, true)) {
        _holes.push_back({index, spray});
    }
}

void TubeHoles::UpdateHoles() {
    while (!_holes.empty() && _tube->holes() < static_cast<int>(_holes.size())) {
        TubeHoleParticle::Deactivate(_holes.back().tubeHoleParticle);
        _holes.pop_back();
    }
    if (_tubeDisplacement == nullptr) {
        return;
    }
    const Engine::Transform& own = *transform();
    const auto& vertices = _tubeDisplacement->vertices();
    const auto& normals = _tubeDisplacement->normals();
    for (const Hole& hole : _holes) {
        const size_t i = static_cast<size_t>(hole.vertexIndex);
        const Engine::Vector3 position = own.TransformPoint(vertices[i]);
        const Engine::Vector3 forward = own.TransformDirection(normals[i]);
        hole.tubeHoleParticle->transform()->SetPositionAndRotation(position, Engine::Quat::LookRotation(forward));
    }
}

} // namespace Game
