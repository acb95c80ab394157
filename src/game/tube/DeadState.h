#pragma once

#include "game/tube/State.h"

namespace Game {

// The end of the run: entered once and never left. A tube that died on the track slides on,
// slowing down; one that died in the air falls while its horizontal speed dies away.
class DeadState final : public State {
public:
    void Enter(State* previousState) override;
    void Exit(State* nextState) override;
    State* Update() override;

    void Fields(Engine::FieldVisitor& visitor) override;

private:
    // m/s², forward speed lost per second while sliding on a track.
    float _trackDeceleration = 0.0f;
    // m/s², horizontal speed lost per second while falling.
    float _airDeceleration = 0.0f;
};

} // namespace Game
