#pragma once

#include "engine/core/Script.h"
#include "game/results/GhostRun.h"

namespace Engine {
class MeshRenderer;
}

namespace Game {

class PlayerCharacterTube;

// The ghost of the best run on the chute being ridden again (RunSeed::repeats): a see-through
// tube that rides the kept ghost's path (GhostFile) by the live run's clock, so the player sees
// where their best was at this moment of the run. It is drawn and nothing else: no collider, no
// sound, no shadow, and nothing of the run reads it. Without a kept ghost it stays hidden; a
// ghost file that is damaged or of another version or chute is left out with one log line. It
// shows once the ghost is loaded, waits at the start until the run does, and goes when the
// ghost's run is over.
class GhostTube : public Engine::Script {
public:
    bool hasGhost() const { return !_ghost.samples.empty(); }
    const GhostRun& ghost() const { return _ghost; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void AfterUpdate() override;

private:
    void Show(bool shown);

    PlayerCharacterTube* _tube = nullptr;
    Engine::MeshRenderer* _renderer = nullptr;
    GhostRun _ghost;
};

} // namespace Game
