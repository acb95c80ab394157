#pragma once

#include "engine/core/Script.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Game {
class PlayerCharacterTube;
} // namespace Game

namespace Game::UI {

class SettingsPanel;

// The game's pause: the in-game pause button pauses the application, and the pause screen's
// resume button resumes it (the screen itself shows and hides with the pause, whoever paused:
// an engine PauseScreen on the same canvas). The pause button goes when the run ends, since the
// game-over menu has nothing to pause. Its settings button opens the settings panel over the
// pause screen; a resume from elsewhere (Esc on the desktop) closes the panel it opened, so the
// run never goes on under it.
//
// The button shows on every device: on a touch screen it is the only way to pause, and on the
// desktop a click works as well as Esc or P.
class PauseMenu : public Engine::Script {
public:
    void OnPauseClicked();
    void OnResumeClicked();
    void OnSettingsClicked();

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnTubeDeath();
    void OnPausedChanged(bool paused);

    PlayerCharacterTube* _tube = nullptr;
    Engine::SceneObject* _pauseButton = nullptr;
    SettingsPanel* _settings = nullptr;
    // Whether the panel now open was opened from here.
    bool _openedSettings = false;
};

} // namespace Game::UI
