#pragma once

#include "engine/core/Script.h"

namespace Engine {
class Text;
}

namespace Game {

// A button that signs the player in or out: its label reads "SIGN IN" or "SIGN OUT" and follows
// the sign-in state. Its Button binds the click to OnClick in content.
class GooglePlaySignInButton : public Engine::Script {
public:
    void OnClick();
    void UpdateText(bool signedIn);

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Text* _text = nullptr;
};

} // namespace Game
