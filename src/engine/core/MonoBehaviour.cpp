/*
 * Gives scripts their routine calls by forwarding them to the shared scheduler, with this
 * component as the owner that StopAllRoutines selects by.
 */
#include "engine/core/MonoBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Internal/RoutineScheduler.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace Engine {

RoutineHandle MonoBehaviour::StartRoutine(Routine routine) {
    // On an object that is not live the routine never runs: its frame is freed with the parameter,
    // and the caller gets an empty handle, which StopRoutine ignores.
    if (!Internal::Lifecycle::Live(gameObject())) {
        Log::Warning("Routine not started: the object '" + gameObject()->name + "' is inactive");
        return {};
    }
    return Internal::RoutineScheduler::Start(this, this, std::move(routine));
}

void MonoBehaviour::StopRoutine(RoutineHandle routine) {
    Internal::RoutineScheduler::Stop(routine);
}

void MonoBehaviour::StopAllRoutines() {
    Internal::RoutineScheduler::StopAllOf(this);
}

bool MonoBehaviour::IsRoutineRunning(RoutineHandle routine) const {
    return Internal::RoutineScheduler::Running(routine);
}

} // namespace Engine
