#pragma once

#include "engine/core/Script.h"

namespace Engine {
class Canvas;
class SceneObject;
class SequencePlayer;
class Text;
} // namespace Engine

namespace Game {
class PlayerCharacterTube;
}

namespace Game::UI {

// The checkpoint banner: "CHECKPOINT n" while its sequence plays, with the patched-holes and
// restored-pressure notices when a heal came since the last banner.
class Checkpoint : public Engine::Script {
public:
    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnTubeHealed();
    void OnTubeHitCheckpoint();
    void OnDirectorStopped(Engine::SequencePlayer& player);
    void SetNoticesActive(bool active);

    PlayerCharacterTube* _tube = nullptr;
    Engine::SequencePlayer* _director = nullptr;
    Engine::Canvas* _canvas = nullptr;
    Engine::Text* _checkpointText = nullptr;
    Engine::SceneObject* _holesPatched = nullptr;
    Engine::SceneObject* _pressureRestored = nullptr;
};

} // namespace Game::UI
