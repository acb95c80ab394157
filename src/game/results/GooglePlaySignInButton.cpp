/*
 * Keeps a text label in step with the sign-in state of GameLeaderboards and turns a click into a
 * sign-in or a sign-out. OnClick leaves the label alone: the text changes when onSignedInChanged
 * calls UpdateText.
 */
#include "game/results/GooglePlaySignInButton.h"

#include "engine/content/FieldVisitor.h"
#include "engine/ui/ComponentMethods.h"
#include "engine/ui/Text.h"
#include "game/results/GameLeaderboards.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(GooglePlaySignInButton, "GooglePlaySignInButton");
ENGINE_REGISTER_METHOD(Game::GooglePlaySignInButton, "OnClick", OnClick);

void GooglePlaySignInButton::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_text", _text);
}

void GooglePlaySignInButton::OnCreate() {
    GameLeaderboards::onSignedInChanged.Subscribe<&GooglePlaySignInButton::UpdateText>(this);
    // The event tells of changes, so the state that already holds at creation has to be read here.
    UpdateText(GameLeaderboards::signedIn());
}

void GooglePlaySignInButton::OnDestroy() {
    GameLeaderboards::onSignedInChanged.Unsubscribe<&GooglePlaySignInButton::UpdateText>(this);
}

void GooglePlaySignInButton::UpdateText(bool signedIn) {
    if (_text != nullptr) {
        _text->SetText(signedIn ? "SIGN OUT" : "SIGN IN");
    }
}

void GooglePlaySignInButton::OnClick() {
    if (GameLeaderboards::signedIn()) {
        GameLeaderboards::SignOut();
    } else {
        GameLeaderboards::SignIn();
    }
}

} // namespace Game
