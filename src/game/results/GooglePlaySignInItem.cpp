/*
 * Switches its object on or off by comparing the sign-in state with one flag, once at creation and
 * again on every change the event reports.
 */
#include "game/results/GooglePlaySignInItem.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "game/results/GameLeaderboards.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(GooglePlaySignInItem, "GooglePlaySignInItem");

void GooglePlaySignInItem::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_activeWhenSignedIn", _activeWhenSignedIn);
}

void GooglePlaySignInItem::OnCreate() {
    GameLeaderboards::onSignedInChanged.Subscribe<&GooglePlaySignInItem::UpdateActive>(this);
    UpdateActive(GameLeaderboards::signedIn());
}

void GooglePlaySignInItem::OnDestroy() {
    GameLeaderboards::onSignedInChanged.Unsubscribe<&GooglePlaySignInItem::UpdateActive>(this);
}

void GooglePlaySignInItem::UpdateActive(bool signedIn) {
    // With the flag false, signed out compares equal and shows the object; signed in hides it.
    sceneObject()->SetActive(signedIn == _activeWhenSignedIn);
}

} // namespace Game
