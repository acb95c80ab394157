/*
 * Picks one of two authored strings by whether a keyboard is present and writes it to the Text on
 * the same object; the choice is made once, in OnCreate, and is not repeated afterwards.
 */
#include "game/ui/InstructionsText.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Keyboard.h"
#include "engine/ui/Text.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::InstructionsText, "InstructionsText");

bool InstructionsText::touchOnly() {
    return !Engine::Keyboard::present();
}

void InstructionsText::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_touchText", _touchText);
    visitor("_desktopText", _desktopText);
}

void InstructionsText::OnCreate() {
    if (auto* label = sceneObject()->GetComponent<Engine::Text>()) {
        label->SetText(touchOnly() ? _touchText : _desktopText);
    }
}

} // namespace Game::UI
