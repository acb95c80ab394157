/*
 * Turns how steeply a direction points down into a weight, which then scales the wave height and
 * leans the wave normal away from world up.
 */
#include "game/track/WaterUtils.h"

#include "engine/math/Scalar.h"

#include <algorithm>

namespace Game {

using Engine::Vector3;

float WaterUtils::GetWaterInterpolation(const Vector3& trackNormal) {
    // Level or rising directions give a dot of 0 or less, clamped to a weight of 1; 30 degrees
    // below level gives 0.5.
    return 1.0f - std::max(Engine::Vec::Dot(trackNormal, Engine::Vectors::down), 0.0f);
}

float WaterUtils::GetWaterOffset(float offset, float trackInterpolation) {
    return offset * trackInterpolation;
}

Vector3 WaterUtils::GetWaterNormal(const Vector3& waterNormal, float trackInterpolation) {
    return Engine::Vec::Slerp(Engine::Vectors::up, waterNormal, trackInterpolation);
}

} // namespace Game
