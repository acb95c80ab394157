#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/core/WeakRef.h"
#include "game/presentation/ColorScheme.h"
#include "game/presentation/ValueTransitionTiming.h"

#include <vector>

namespace Game {

class PlayerCharacterTube;

// Gives the world its look from a list of colour schemes through global shader values: the run
// starts in the first scheme, and every checkpoint moves on to the next (cycling), changing the
// sky, the fog and the track each with its own delay, duration and easing. The fog colour is
// blended here; the sky and track shaders get both colour sets and a blend value and mix them.
// Colours go to the shaders in linear space.
class ColorManager : public Engine::Script {
public:
    // Writes every colour and blend value for the change from scheme0 to scheme1, `time` seconds in.
    void SetShaderVariables(const ColorScheme& scheme0, const ColorScheme& scheme1, float time);
    // Starts one change to the next scheme (a checkpoint while one runs starts a second).
    void TransitionColors();

    int schemeIndex() const { return _schemeIndex; }
    const std::vector<ColorScheme>& colorSchemes() const { return _colorSchemes; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Routine Transition();

    PlayerCharacterTube* _tube = nullptr;
    std::vector<ColorScheme> _colorSchemes;
    ValueTransitionTiming _skyboxTransitionTiming;
    ValueTransitionTiming _fogTransitionTiming;
    ValueTransitionTiming _trackTransitionTiming;
    float _fogDensity = 0.01f;

    // The tube listened to, held weakly: a scene's teardown may free it first.
    Engine::WeakRef<PlayerCharacterTube> _subscribedTube;
    int _fogColorId = 0;
    int _skyboxColor0Id = 0;
    int _skyboxColor1Id = 0;
    int _skyboxColor2Id = 0;
    int _skyboxColor3Id = 0;
    int _skyboxBlendId = 0;
    int _trackColor0Id = 0;
    int _trackColor1Id = 0;
    int _trackShadowColor0Id = 0;
    int _trackShadowColor1Id = 0;
    int _trackBlendId = 0;
    int _schemeIndex = 0;
};

} // namespace Game
