#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Engine {

// The base of scripted components: a behaviour that can run routines.
class Script : public Behaviour {
public:
    // Runs the routine at once up to its first wait. Refused (with a warning) when the object is
    // not active in a live scene; the returned handle is then empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle routine) const;

protected:
    Script() = default;
};

} // namespace Engine
