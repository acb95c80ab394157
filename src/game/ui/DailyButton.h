#pragma once

#include "engine/core/Script.h"

#include <string>

namespace Engine {
class Text;
}

namespace Game::UI {

// The idle screen's choice between the launch's own chute and the daily one (see DailyChute):
// on the launch's chute its label offers the day's ("DAILY 2026-05-01"), on the daily chute it
// offers the way back. A click switches and reloads the scene, which lays the chosen chute.
class DailyButton : public Engine::Script {
public:
    void OnClick();

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;

private:
    Engine::Text* _label = nullptr;
    // Followed by the day's date.
    std::string _dailyText = "DAILY";
    std::string _normalText = "NORMAL RUN";
    bool _clicked = false;
};

} // namespace Game::UI
