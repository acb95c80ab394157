#pragma once

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace Game {

// The tower the run starts from: a deck around the start of the chute, with a parapet round its
// back and sides and a striped canopy over it, on a tapering tower that reaches far down to the
// land. Its origin is where the chute's water begins, facing along the chute (+z); the mesh is
// built when the tower is created and belongs to it.
class StartTower : public Engine::Script {
public:
    const Engine::Mesh& mesh() const { return _mesh; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;

private:
    // The deck: how far it reaches back from the chute's start and to each side, and how far its
    // top lies below the water.
    float _deckLength = 9.0f;
    float _deckHalfWidth = 5.5f;
    float _deckDrop = 0.35f;
    float _parapetHeight = 1.1f;
    float _canopyHeight = 4.2f;
    float _towerHeight = 140.0f;
    Engine::Color _deckColor{0.62f, 0.46f, 0.32f, 1.0f};
    Engine::Color _towerColor{0.86f, 0.85f, 0.82f, 1.0f};
    Engine::Color _stripeColor{0.9f, 0.32f, 0.22f, 1.0f};

    Engine::Mesh _mesh;
};

} // namespace Game
