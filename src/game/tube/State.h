#pragma once

namespace Engine {
class FieldVisitor;
} // namespace Engine

namespace Game {

class PlayerCharacterTube;

// One state of the tube's state machine. States are plain objects held (and serialised) inside
// the tube, so their tuning is authored with it; the tube fills in `tube` when it is created.
class State {
public:
    virtual ~State() = default;

    PlayerCharacterTube* tube = nullptr;

    // previousState is null for the state the tube starts in.
    virtual void Enter(State* previousState) = 0;
    virtual void Exit(State* nextState) = 0;
    // The per-frame step: returns the state that runs from now on (this to stay).
    virtual State* Update() = 0;

    virtual void Fields(Engine::FieldVisitor& visitor) { (void)visitor; }

protected:
    State() = default;
    State(const State&) = default;
    State& operator=(const State&) = default;
};

} // namespace Game
