#pragma once

#include "engine/content/DataAsset.h"

#include <vector>

namespace Engine {

class FieldVisitor;

// One directional wave of the water surface, over track coordinates (x lateral, z along the
// chain). A crest line runs across `direction`; the surface rises and falls by `amplitude` and
// leans its crests forward by `steepness`.
struct Wave {
    // Metres from the still surface to a crest.
    float amplitude = 0.0f;
    // Metres from crest to crest; a wave must be longer than 0.
    float length = 1.0f;
    // Metres per second at which the crests travel.
    float speed = 0.0f;
    // Degrees from the chain's forward axis (+z) towards +x: 0 runs down the chute, 90 across it.
    float direction = 0.0f;
    // 0 gives rounded sine waves, 1 the sharpest crests the field allows without folding
    // (values outside 0..1 are clamped).
    float steepness = 0.0f;

    void Fields(FieldVisitor& visitor);
};

// The waves of a water surface as authored data:
//
//   { "type": "WaveSettings", "fields": {
//       "_waves": [ { "amplitude": 0.06, "length": 7, "speed": 2.5, "direction": 10, "steepness": 0.4 } ],
//       "_heightSearchSteps": 3 } }
//
// At most WaveField::maxWaves waves take part; a wave of length 0 or less, or one beyond that
// count, is left out (with an error line naming the asset when it loads).
class WaveSettings : public DataAsset {
public:
    const std::vector<Wave>& waves() const { return _waves; }
    std::vector<Wave>& waves() { return _waves; }
    // Newton steps the full sample set takes to find the surface right above a point.
    int heightSearchSteps() const { return _heightSearchSteps; }
    void SetHeightSearchSteps(int steps) { _heightSearchSteps = steps; }

    void Fields(FieldVisitor& visitor) override;
    void OnAfterLoad() override;

private:
    std::vector<Wave> _waves;
    int _heightSearchSteps = 3;
};

} // namespace Engine
