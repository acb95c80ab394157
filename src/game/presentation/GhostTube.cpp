/*
 * Poses a tube from a recorded run each frame and shows it only while that recording has a pose to
 * give. OnCreate hides it and loads the recording for the current seed; AfterUpdate then samples
 * it by the live tube's run time.
 */
#include "game/presentation/GhostTube.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldOrigin.h"
#include "engine/render/MeshRenderer.h"
#include "game/UpdateOrders.h"
#include "game/results/GhostFile.h"
#include "game/results/RunSeed.h"
#include "game/tube/PlayerCharacterTube.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(Game::GhostTube, "GhostTube", Game::UpdateOrders::ghostTube);

void GhostTube::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_renderer", _renderer);
}

void GhostTube::OnCreate() {
    Show(false);
    // On a run that does not repeat, _ghost stays empty and AfterUpdate returns at once.
    if (!RunSeed::repeats()) {
        return;
    }
    std::string problem;
    // A failed read with no problem text is not worth a warning; only one that names a problem is
    // logged.
    if (!GhostFile::Read(RunSeed::seed(), _ghost, problem) && !problem.empty()) {
        Engine::Log::Warning("The ghost of the best run is left out: " + problem);
    }
}

void GhostTube::AfterUpdate() {
    if (_tube == nullptr || !hasGhost()) {
        return;
    }
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    // Until the start input the clock is held at 0, which keeps the ghost on its starting pose.
    const bool riding = _ghost.PoseAt(_tube->startInput ? _tube->runTime() : 0.0f, position, rotation);
    if (riding) {
        // The ghost keeps its path in the run's start frame; the world may have moved since.
        const Engine::Vector3 shown = Engine::WorldOrigin::FromStartFrame(
            {static_cast<double>(position.x), static_cast<double>(position.y), static_cast<double>(position.z)});
        transform()->SetPositionAndRotation(shown, rotation);
    }
    Show(riding);
}

void GhostTube::Show(bool shown) {
    if (_renderer != nullptr && _renderer->enabled() != shown) {
        _renderer->SetEnabled(shown);
    }
}

} // namespace Game
