#pragma once

#include "engine/core/Script.h"
#include "game/results/GhostRun.h"
#include "game/tube/TubeListenerLink.h"

namespace Game {

class PlayerCharacterTube;

// Keeps the path of the tube's body through a run on a chute that is ridden again (RunSeed::
// repeats: the daily chute, `--seed S`) and, when the run goes farther than the chute's kept
// ghost, makes it the new ghost (GhostFile). It sits on the body object and samples the body's
// world pose about every GhostRun::sampleInterval seconds of the run's clock, last among the
// tube's update listeners, so it takes the pose the frame draws. It only reads: the run is the
// same with it or without it. Its samples are reserved when it is created, so a frame of a run
// allocates nothing.
class GhostRecorder : public Engine::Script {
public:
    const GhostRun& ghost() const { return _ghost; }

    // The tube's listener: the body's pose, when a sample is due.
    void Sample();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFinishGame(int distance, float time);

    PlayerCharacterTube* _tube = nullptr;
    TubeListenerLink _tubeLink;
    GhostRun _ghost;
    float _nextSampleTime = 0.0f;
    bool _finished = false;
};

} // namespace Game
