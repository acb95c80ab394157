#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector.h"
#include "game/tube/TubeListenerLink.h"

#include <vector>

namespace Game {

class PlayerCharacterTube;
class TubeDisplacement;
class TubeHoleParticle;

// Shows every puncture as a leak: a hit puts a pooled spray on the vertex of the upper half of the
// tube nearest the hit, facing it; every frame each spray follows its vertex on the deformed mesh
// and points along its normal; patches take the newest sprays away first.
class TubeHoles : public Engine::Script {
public:
    struct Hole {
        int vertexIndex = 0;
        TubeHoleParticle* tubeHoleParticle = nullptr;
    };

    void OnTubeDamaged(const Engine::Vector3& position, const Engine::Vector3& direction, float verticalVelocity,
                       float angularVelocity);
    void UpdateHoles();

    const std::vector<Hole>& holes() const { return _holes; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TubeHoleParticle* _tubeHoleParticleTemplate = nullptr;
    PlayerCharacterTube* _tube = nullptr;
    TubeDisplacement* _tubeDisplacement = nullptr;
    TubeListenerLink _tubeLink;
    std::vector<Hole> _holes;
};

} // namespace Game
