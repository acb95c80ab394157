/*
 * Turns two distances into a forward speed by passing them through a chain of range lookups, and
 * in the second overload scales the result by the slope. Nothing is kept between calls, so only
 * the tuning and the arguments decide the speed.
 */
#include "game/tube/PlayerCharacterMovementStats.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Scalar.h"
#include "game/track/TrackInfo.h"

namespace Game {

float PlayerCharacterMovementStats::GetTargetVelocity(float trackDistance, float gameDistance) const {
    // How far the run had gone when the current section began.
    const float sectionStart = _gameDistanceRange.InverseLerp(gameDistance - trackDistance);
    // With a _distanceOffsetRange of 0 to 200, a section that begins halfway through
    // _gameDistanceRange reads the velocity schedule 100 further along from its first metre.
    const float effectiveDistance = _distanceOffsetRange.Lerp(sectionStart) + trackDistance;
    return _velocityRange.Lerp(_velocityDistanceRange.InverseLerp(effectiveDistance));
}

float PlayerCharacterMovementStats::GetTargetVelocity(const TrackInfo& trackInfo, float trackDistance,
                                                      float gameDistance) const {
    // 0 pointing straight up, 0.5 level, 1 straight down.
    const Engine::Vector3 forward = trackInfo.rotation * Engine::Vectors::forward;
    const float slope = Engine::Vec::Dot(forward, Engine::Vectors::down) * 0.5f + 0.5f;
    // The two halves meet at level track, where both give 1, so the speed doesn't jump between
    // branches. With a max of 1.5, slope 0.75 gives 1.25.
    const float factor = slope < 0.5f
                             ? Engine::Scalar::Lerp(_velocityMultiplierRange.min, 1.0f, slope * 2.0f)
                             : Engine::Scalar::Lerp(1.0f, _velocityMultiplierRange.max, (slope - 0.5f) * 2.0f);
    return factor * GetTargetVelocity(trackDistance, gameDistance);
}

void PlayerCharacterMovementStats::Fields(Engine::FieldVisitor& visitor) {
    visitor("_velocityDistanceRange", _velocityDistanceRange);
    visitor("_velocityRange", _velocityRange);
    visitor("_velocityMultiplierRange", _velocityMultiplierRange);
    visitor("_gameDistanceRange", _gameDistanceRange);
    visitor("_distanceOffsetRange", _distanceOffsetRange);
}

} // namespace Game
