/*
 * Fades waves out by a factor from 0 to 1 as a direction tips towards straight down, scaling their
 * height and the lean of their normal.
 */
#include "game/WaterUtils.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <algorithm>

namespace Game {

using Engine::Vector3;

// Expects a unit vector: level or rising gives 1, 30 degrees below level gives 0.5, straight down
// gives 0.
float WaterUtils::GetWaterInterpolation(const Vector3& trackNormal) {
    return 1.0f - std::max(Engine::Vec::Dot(trackNormal, Engine::Vectors::down), 0.0f);
}

float WaterUtils::GetWaterOffset(float offset, float trackInterpolation) {
    return offset * trackInterpolation;
}

Vector3 WaterUtils::GetWaterNormal(const Vector3& waterNormal, float trackInterpolation) {
    const float t = Engine::Mathf::Clamp01(trackInterpolation);
    const Vector3 direction = Engine::Vec::Normalize(waterNormal);
    if (direction == Engine::Vectors::zero) {
        // No direction to turn towards: only the length changes.
        return Engine::Vec::Lerp(Engine::Vectors::up, waterNormal, t);
    }
    // Angle and length are blended apart, so a unit normal leaning 60 degrees leans 30 at t = 0.5
    // without getting shorter.
    const Engine::Quaternion turn = Engine::Quat::FromToRotation(Engine::Vectors::up, direction);
    const Engine::Quaternion partial = Engine::Quat::Slerp(Engine::Quat::Identity(), turn, t);
    const float length = Engine::Mathf::LerpUnclamped(1.0f, Engine::Vec::Magnitude(waterNormal), t);
    return Engine::Quat::Rotate(partial, Engine::Vectors::up) * length;
}

} // namespace Game
