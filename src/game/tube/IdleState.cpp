#include "game/tube/IdleState.h"

#include "game/tube/PlayerCharacterTube.h"

namespace Game {

void IdleState::Enter(State* previousState) {
    (void)previousState;
}

void IdleState::Exit(State* nextState) {
    (void)nextState;
    // The run starts now: its time counts from here.
    tube->StartRunClock();
    PlayerCharacterTube::onStartGame.Raise();
}

State* IdleState::Update() {
    if (tube->startInput) {
        return &tube->onTrackState();
    }
    return this;
}

} // namespace Game
