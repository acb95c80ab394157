// The one place that knows which of the engine's modules a headless application runs; the
// application loop itself (engine/core) knows none of them.
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/MainThread.h"
#include "engine/ui/EventSystem.h"
#include "engine/water/WaterSurface.h"

namespace Engine {

std::vector<Application::SystemChoice> Application::StandardSystems() {
    return {
        {FramePhase::Input, &EventSystem::current()},
        {FramePhase::Physics, &PhysicsSystem::instance()},
        {FramePhase::Water, &WaterSurface::instance()},
        {FramePhase::Audio, &NullAudioBackend::instance()},
        {FramePhase::Routines, &MainThread::instance()},
    };
}

} // namespace Engine
