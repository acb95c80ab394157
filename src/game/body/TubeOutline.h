#pragma once

#include "engine/core/Script.h"
#include "game/tube/TubeListenerLink.h"

namespace Engine {
class Mesh;
}

namespace Game {

class PlayerCharacterTube;
class TubeDisplacement;

// The tube's outline: a second mesh that follows the deformed tube mesh vertex for vertex, drawn
// by the outline material as a dark shell around the tube. It sits on the body object or a child
// of it with an unchanged local pose, so the two meshes share a space.
class TubeOutline : public Engine::Script {
public:
    void UpdateVertices();

    Engine::Mesh* mesh() const { return _mesh; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    PlayerCharacterTube* _tube = nullptr;
    TubeDisplacement* _displacement = nullptr;
    Engine::Mesh* _mesh = nullptr;
    TubeListenerLink _tubeLink;
};

} // namespace Game
