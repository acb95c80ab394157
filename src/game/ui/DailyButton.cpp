#include "game/ui/DailyButton.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/ComponentMethods.h"
#include "engine/ui/Text.h"
#include "game/results/DailyChute.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::DailyButton, "DailyButton");
ENGINE_REGISTER_METHOD(Game::UI::DailyButton, "OnClick", OnClick);

void DailyButton::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_label", _label);
    visitor("_dailyText", _dailyText);
    visitor("_normalText", _normalText);
}

void DailyButton::OnCreate() {
    if (_label != nullptr) {
        _label->SetText(DailyChute::chosen() ? _normalText : _dailyText + " " + DailyChute::day());
    }
}

void DailyButton::OnClick() {
    // A second click before the reload would switch back again.
    if (_clicked || DailyChute::day().empty()) {
        return;
    }
    _clicked = true;
    DailyChute::Choose(!DailyChute::chosen());
    // Copied: the load replaces the scene whose name this is.
    const std::string scene = Engine::SceneManager::activeSceneName();
    Engine::SceneManager::LoadScene(scene);
}

} // namespace Game::UI
