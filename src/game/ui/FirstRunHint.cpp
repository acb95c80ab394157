/*
 * Sets its object's active state once, at creation, from whether the save data holds a run.
 */
#include "game/ui/FirstRunHint.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/results/GameSaveData.h"

namespace Game::UI {

ENGINE_REGISTER_COMPONENT(Game::UI::FirstRunHint, "FirstRunHint");

void FirstRunHint::OnCreate() {
    sceneObject()->SetActive(!GameSaveData::anyRunStored());
}

} // namespace Game::UI
