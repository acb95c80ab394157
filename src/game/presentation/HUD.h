#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace Engine {
class Canvas;
class SceneObject;
class SequencePlayer;
class Text;
} // namespace Engine

namespace Game {

// The run's two screens: the idle screen with the best distance until the first press starts
// the run, then the in-game layer, whose how-to-play hint goes away a while after the start.
class HUD : public Engine::Script {
public:
    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnStartGame();
    Engine::Routine HideInstructions();

    Engine::Canvas* _idleCanvas = nullptr;
    Engine::Canvas* _inGameCanvas = nullptr;
    Engine::SequencePlayer* _intro = nullptr;
    Engine::SceneObject* _instructions = nullptr;
    Engine::Text* _highScore = nullptr;
    float _intructionsDuration = 0.0f;
};

} // namespace Game
