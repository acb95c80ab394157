#include "game/results/GhostRecorder.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldOrigin.h"
#include "game/UpdateOrders.h"
#include "game/results/GhostFile.h"
#include "game/results/RunSeed.h"
#include "game/tube/PlayerCharacterTube.h"

namespace Game {

ENGINE_REGISTER_COMPONENT(Game::GhostRecorder, "GhostRecorder");

void GhostRecorder::OnCreate() {
    _tube = GetComponentInParent<PlayerCharacterTube>();
    _ghost.samples.reserve(GhostRun::maxSamples);
}

void GhostRecorder::OnEnable() {
    if (_tube == nullptr) {
        return;
    }
    _tubeLink.Listen(*_tube);
    _tube->AddUpdateListener<&GhostRecorder::Sample>(this, TubeListenerOrders::ghost);
    PlayerCharacterTube::onFinishGame.Subscribe<&GhostRecorder::OnFinishGame>(this);
}

void GhostRecorder::OnDisable() {
    _tubeLink.Stop(*this);
    PlayerCharacterTube::onFinishGame.Unsubscribe<&GhostRecorder::OnFinishGame>(this);
}

void GhostRecorder::Sample() {
    if (!_tube->startInput || _finished || _ghost.samples.size() >= GhostRun::maxSamples) {
        return;
    }
    const float time = _tube->runTime();
    // The frame nearest each tick of the interval, so a steady frame rate samples evenly.
    if (!_ghost.samples.empty() && time + 0.5f * Engine::Time::deltaTime() < _nextSampleTime) {
        return;
    }
    const Engine::Transform* body = transform();
    // In the frame the run started in: the world may be shifted at other places in the ghost's
    // run than in the one that shows it.
    const Engine::WorldOffset start = Engine::WorldOrigin::ToStartFrame(body->position());
    const Engine::Vector3 position(static_cast<float>(start.x), static_cast<float>(start.y),
                                   static_cast<float>(start.z));
    _ghost.samples.push_back({time, position, body->rotation()});
    _nextSampleTime = (_ghost.samples.size() == 1 ? time : _nextSampleTime) + GhostRun::sampleInterval;
}

void GhostRecorder::OnFinishGame(int distance, float) {
    // Only the run this tube rode, once, and only on a chute that comes again.
    if (_finished || !_tube->startInput || _ghost.samples.empty()) {
        return;
    }
    _finished = true;
    if (!RunSeed::repeats()) {
        return;
    }
    _ghost.seed = RunSeed::seed();
    _ghost.distance = distance;
    GhostRun kept;
    std::string problem;
    // A kept ghost that cannot be read (damaged, of another version) is replaced by this run.
    if (GhostFile::Read(_ghost.seed, kept, problem) && kept.distance >= distance) {
        return;
    }
    std::string error;
    if (!GhostFile::Write(_ghost, error)) {
        Engine::Log::Error("The run's ghost was not kept: " + error);
    }
}

} // namespace Game
