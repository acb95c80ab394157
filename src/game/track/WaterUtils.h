#pragma once

#include "engine/math/Vector.h"

namespace Game {

// Fades the wave surface's influence where the track falls away steeply: a tube or an item on a
// chute that points down should not bob on waves computed for level water.
class WaterUtils {
public:
    WaterUtils() = delete;

    // 1 for level or rising track, falling to 0 as the track points straight down. Callers pass
    // the track's forward direction (the track point's rotation applied to the forward axis).
    static float GetWaterInterpolation(const Engine::Vector3& trackNormal);
    // The wave height scaled by the interpolation.
    static float GetWaterOffset(float offset, float trackInterpolation);
    // Turns from world up towards the wave normal by the interpolation (clamped to 0..1), along
    // the great circle; the length goes linearly from 1 to the normal's.
    static Engine::Vector3 GetWaterNormal(const Engine::Vector3& waterNormal, float trackInterpolation);
};

} // namespace Game
