#pragma once

#include "utilities/FloatRange.h"

namespace Engine {
class FieldVisitor;
} // namespace Engine

namespace Game {

struct TrackInfo;

// The tube's target forward speed: it rises with the distance into a section, later sections
// start further up the schedule, and steep track scales it. The generator and the item placement
// read it through the tube to know how fast the tube will be going.
struct PlayerCharacterMovementStats {
    Utilities::FloatRange _velocityDistanceRange;
    Utilities::FloatRange _velocityRange;
    // Factor on track pointing straight up (min) and straight down (max); 1 on level track.
    Utilities::FloatRange _velocityMultiplierRange{1.0f, 1.0f};
    Utilities::FloatRange _gameDistanceRange;
    Utilities::FloatRange _distanceOffsetRange;

    float defaultVelocity() const { return _velocityRange.min; }

    // trackDistance along the current section, gameDistance along the whole run.
    float GetTargetVelocity(float trackDistance, float gameDistance) const;
    // The same, scaled by the slope of the track at trackInfo.
    float GetTargetVelocity(const TrackInfo& trackInfo, float trackDistance, float gameDistance) const;

    void Fields(Engine::FieldVisitor& visitor);
};

} // namespace Game
