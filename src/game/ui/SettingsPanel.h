#pragma once

#include "engine/core/BackKey.h"
#include "engine/core/Script.h"
#include "game/settings/GameSettings.h"

namespace Engine {
class Canvas;
} // namespace Engine

namespace Game::UI {

// The settings panel: a canvas of setting controls (SettingControl) over the screen, hidden from
// the scene's load until a button calls Open, and hidden again by Close, which also writes the
// stored preferences so a change survives whatever happens next. Any button may open it (the
// idle screen's, the pause overlay's); its shade takes the presses meant for the screen below.
// While any panel is open the steering keys leave the tube alone, and the back key (Esc) closes
// it rather than pausing or resuming the game.
class SettingsPanel : public Engine::Script, public Engine::BackKeyTaker {
public:
    void Open();
    void Close();
    bool isOpen() const { return _open; }
    static bool anyOpen() { return GameSettings::panelOpen(); }

    void OnBackKey() override { Close(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show(bool open);

    // Found on this object.
    Engine::Canvas* _canvas = nullptr;
    bool _open = false;
};

} // namespace Game::UI
