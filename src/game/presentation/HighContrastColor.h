#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledList.h"
#include "engine/core/StartupHook.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {
class MeshRenderer;
} // namespace Engine

namespace Game {

enum class GameSetting;

// The second, high-contrast colour of an item's renderer on the same object, for players who
// tell the authored colours apart badly: while the player's high-contrast palette is on, the
// renderer's "_Color" for material `_materialIndex` is `_highContrastColor` (through its property
// block, so the shared material keeps its authored colour); while it is off, the material's own.
// It takes the palette when enabled (a pooled item on reuse) and again whenever the setting
// changes, so a switch in the settings applies at once.
class HighContrastColor : public Engine::Behaviour {
public:
    Engine::Color highContrastColor() const { return _highContrastColor; }
    // Whether the renderer shows the high-contrast colour now.
    bool showsHighContrast() const { return _shown; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Initialize();
    static void ShutDown();
    static void OnSettingChanged(GameSetting setting);
    static Engine::EnabledList<HighContrastColor>& Enabled();
    void Apply();

    Engine::Color _highContrastColor{1.0f, 1.0f, 1.0f, 1.0f};
    int _materialIndex = 0;

    Engine::MeshRenderer* _renderer = nullptr;
    Engine::MaterialPropertyBlock _block;
    int _colorId = -1;
    bool _shown = false;
    int _enabledSlot = -1;

    static inline Engine::StartupHook _initializeHook{&HighContrastColor::Initialize, &HighContrastColor::ShutDown};
};

} // namespace Game
