#pragma once

#include "engine/core/Script.h"

namespace Engine {
class Canvas;
class SequencePlayer;
} // namespace Engine

namespace Game {

// The full-screen fade: it fades in when the scene begins and hides once that is done; the
// outro fades out on request (before a restart) and stays up, since the scene ends under it.
class IntroOutroFade : public Engine::Script {
public:
    void Intro();
    void Outro();

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnIntroStopped(Engine::SequencePlayer& player);
    void ShowCanvas();

    Engine::SequencePlayer* _introDirector = nullptr;
    Engine::SequencePlayer* _outroDirector = nullptr;
    // Found on this object.
    Engine::Canvas* _canvas = nullptr;
};

} // namespace Game
