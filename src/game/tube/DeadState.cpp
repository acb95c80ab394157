/*
 * Records why the run ended, announces the result once on entry, then moves the tube each frame
 * until its speed is spent. The stored track result picks the motion: OnTrack slides in track
 * axes, anything else falls in world axes. Since the slide writes that result back, running off a
 * piece switches to falling on the next frame. Update returns this state on both paths.
 */
#include "game/tube/DeadState.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/track/WaterTrack.h"

#include <cmath>

namespace Game {

void DeadState::Fields(Engine::FieldVisitor& visitor) {
    visitor("_trackDeceleration", _trackDeceleration);
    visitor("_airDeceleration", _airDeceleration);
}

void DeadState::Enter(State* previousState) {
    (void)previousState;
    const WaterTrackGetInfoResultType leftBy = tube->trackResult().type;
    // Pressure is tested first, so an empty tube counts as a pressure death wherever it was.
    tube->SetDeathCause(tube->normalizedPressure() <= 0.0f ? DeathCause::Pressure
                        : leftBy == WaterTrackGetInfoResultType::OffLeft || leftBy == WaterTrackGetInfoResultType::OffRight
                            ? DeathCause::OpenSide
                            : DeathCause::Fall);
    // The cause is already stored when listeners of either event run.
    tube->onDeath.Raise();
    const int distance = Engine::Scalar::RoundToInt(tube->totalDistanceTraveled());
    PlayerCharacterTube::onFinishGame.Raise(distance, tube->runTime());
}

void DeadState::Exit(State* nextState) {
    (void)nextState;
}

State* DeadState::Update() {
    const float deltaTime = Engine::Time::deltaTime();
    Engine::Vector3 velocity = tube->velocity();

    if (tube->trackResult().type == WaterTrackGetInfoResultType::OnTrack) {
        // Died of pressure on the track: slide on in track axes until the speed is gone.
        const float forwardSpeed =
            Engine::Scalar::MoveTowards(velocity.z, 0.0f, _trackDeceleration * deltaTime);
        const Engine::Vector2 trackPosition =
            tube->trackInfo().trackPosition + Engine::Vector2(0.0f, forwardSpeed * deltaTime);
        TrackInfo info;
        const WaterTrackGetInfoResult result = tube->trackResult().track->GetTrackInfo(
            trackPosition, tube->radius(), info, false, Engine::Space::World);
        // The new point becomes the start of the next frame's step; without storing it the tube
        // would stay in place.
        tube->SetTrackPoint(result, info);
        tube->PlaceAbove(info);
        velocity.z = forwardSpeed;
        tube->SetVelocity(velocity);
        return this;
    }

    // In the air, or off an open side: fall while the horizontal speed dies away.
    velocity.y += tube->gravity() * deltaTime;
    const float horizontalSpeed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    // Guards the division below when the tube drops straight down.
    if (horizontalSpeed > 0.0f) {
        const float slowed = Engine::Scalar::MoveTowards(horizontalSpeed, 0.0f, _airDeceleration * deltaTime);
        // Scaling both axes alike keeps the heading: x 3 and z 4 (speed 5) slowed to 4 become 2.4
        // and 3.2.
        const float scale = slowed / horizontalSpeed;
        velocity.x *= scale;
        velocity.z *= scale;
    }
    tube->SetPosition(tube->position() + velocity * deltaTime);
    tube->SetVelocity(velocity);
    return this;
}

} // namespace Game
