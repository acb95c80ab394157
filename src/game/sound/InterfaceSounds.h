#pragma once

#include "engine/core/Script.h"

namespace Engine {
class AudioClip;
}

namespace Game {

// The click of every button on the screen, played through the audio manager while this
// component is enabled (one in the scene, beside the manager).
class InterfaceSounds : public Engine::Script {
public:
    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonClicked();

    Engine::AudioClip* _buttonClip = nullptr;
};

} // namespace Game
