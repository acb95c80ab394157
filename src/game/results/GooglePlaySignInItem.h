#pragma once

#include "engine/core/Script.h"

namespace Game {

// Shows its object only in one sign-in state (signed in when _activeWhenSignedIn is set). It
// keeps listening while its object is hidden, so that it can show it again.
class GooglePlaySignInItem : public Engine::Script {
public:
    void UpdateActive(bool signedIn);

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool _activeWhenSignedIn = false;
};

} // namespace Game
