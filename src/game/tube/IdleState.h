#pragma once

#include "game/tube/State.h"

namespace Game {

// The tube rests where it first landed until the player presses; leaving it starts the run.
class IdleState final : public State {
public:
    void Enter(State* previousState) override;
    void Exit(State* nextState) override;
    State* Update() override;
};

} // namespace Game
