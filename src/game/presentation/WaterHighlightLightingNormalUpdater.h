#pragma once

#include "engine/core/Script.h"

namespace Game {

// Publishes the direction of the water's highlight: the global shader vector
// "_HighlightLightingNormal" is minus this object's forward axis (w = 0), every frame.
class WaterHighlightLightingNormalUpdater : public Engine::Script {
protected:
    void OnEnable() override;
    void Update() override;

private:
    int _highlightLightingNormalId = 0;
};

} // namespace Game
