/*
 * Listens to the click event shared by the buttons and answers each one by playing its clip at
 * normal pitch through the audio manager.
 */
#include "game/sound/InterfaceSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "game/sound/AudioManager.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(Game::InterfaceSounds, "InterfaceSounds");

void InterfaceSounds::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_buttonClip", _buttonClip);
}

void InterfaceSounds::OnEnable() {
    Engine::Button::onAnyClick.Subscribe<&InterfaceSounds::OnButtonClicked>(this);
}

// Mirrors OnEnable, so the event does not go on calling a component that is disabled.
void InterfaceSounds::OnDisable() {
    Engine::Button::onAnyClick.Unsubscribe<&InterfaceSounds::OnButtonClicked>(this);
}

void InterfaceSounds::OnButtonClicked() {
    AudioManager::Play(_buttonClip, 1.0f);
}

} // namespace Game
