/*
 * Hands the starting, stopping and querying of routines to the shared RoutineScheduler; the script
 * keeps no list of its own.
 */
#include "engine/core/Script.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Internal/RoutineScheduler.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace Engine {

RoutineHandle Script::StartRoutine(Routine routine) {
    if (!Internal::Lifecycle::Live(sceneObject())) {
        Log::Warning("Routine not started: the object '" + sceneObject()->name + "' is inactive");
        return {};
    }
    return Internal::RoutineScheduler::Start(this, this, std::move(routine));
}

// Only the handle picks the routine here, whereas StopAllRoutines selects by script.
void Script::StopRoutine(RoutineHandle routine) {
    Internal::RoutineScheduler::Stop(routine);
}

void Script::StopAllRoutines() {
    Internal::RoutineScheduler::StopAllOf(this);
}

bool Script::IsRoutineRunning(RoutineHandle routine) const {
    return Internal::RoutineScheduler::Running(routine);
}

} // namespace Engine
