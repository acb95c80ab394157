#include "engine/water/WaveSettings.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/water/WaveField.h"

#include <cmath>
#include <string>

namespace Engine {

ENGINE_REGISTER_ASSET(Engine::WaveSettings, "WaveSettings");

void Wave::Fields(FieldVisitor& visitor) {
    visitor("amplitude", amplitude);
    visitor("length", length);
    visitor("speed", speed);
    visitor("direction", direction);
    visitor("steepness", steepness);
}

void WaveSettings::Fields(FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("_waves", _waves);
    visitor("_heightSearchSteps", _heightSearchSteps);
}

void WaveSettings::OnAfterLoad() {
    // The field leaves such waves out whatever happens here; saying so at load time is what
    // keeps a mistyped length from going unnoticed as a calmer sea.
    int usable = 0;
    for (std::size_t i = 0; i < _waves.size(); ++i) {
        const Wave& wave = _waves[i];
        if (!WaveField::IsUsable(wave)) {
            Log::Error("WaveSettings \"" + name + "\": _waves[" + std::to_string(i) +
                       "] is left out: its length must be above 0 and its values finite");
        } else if (++usable > WaveField::maxWaves) {
            Log::Error("WaveSettings \"" + name + "\": _waves[" + std::to_string(i) +
                       "] is left out: at most " + std::to_string(WaveField::maxWaves) + " waves take part");
        }
    }
}

} // namespace Engine
