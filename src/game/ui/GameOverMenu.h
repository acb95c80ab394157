#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace Engine {
class Canvas;
class SequencePlayer;
class Text;
} // namespace Engine

namespace Game {
class IntroOutroFade;
class PlayerCharacterTube;
} // namespace Game

namespace Game::UI {

// The menu at the end of a run: it opens when the tube dies, tells a new best distance, and
// offers restart (fade out, then a fresh load of the scene), the leaderboard and sign-out.
class GameOverMenu : public Engine::Script {
public:
    // Seconds from the restart press (and the start of the fade-out) to the reload.
    static constexpr float restartDelay = 0.5f;

    void OnRestartClicked();
    void OnLeaderboardsClicked();
    void OnSignOutClicked();

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnTubeDeath();
    Engine::Routine RestartAfterDelay();

    PlayerCharacterTube* _tube = nullptr;
    IntroOutroFade* _fade = nullptr;
    Engine::SequencePlayer* _director = nullptr;
    Engine::Text* _highScore = nullptr;
    // Optional: the best distance from before this run, "BEST: 120m".
    Engine::Text* _bestDistance = nullptr;
    // Found on this object.
    Engine::Canvas* _canvas = nullptr;
    bool _restarting = false;
};

} // namespace Game::UI
