/*
 * Publishes the fog, sky and track colours as global shader values and moves them one colour
 * scheme onward when the tube hits a checkpoint. Enabling looks up the property ids, subscribes to
 * the tube and writes the first scheme; a checkpoint then starts a routine that calls
 * SetShaderVariables frame by frame with a growing time. The ids have to be looked up before any
 * colour is written through them. _schemeIndex is what carries over from one change to the next.
 */
#include "game/presentation/ColorManager.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/render/Shader.h"
#include "game/tube/PlayerCharacterTube.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(Game::ColorManager, "ColorManager");

namespace Game {

using Engine::Shader;

void ColorScheme::Fields(Engine::FieldVisitor& visitor) {
    visitor("fogColor", fogColor);
    visitor("skyboxColor0", skyboxColor0);
    visitor("skyboxColor1", skyboxColor1);
    visitor("trackColor", trackColor);
    visitor("trackShadowColor", trackShadowColor);
}

// With a delay of 0.5 and a duration of 2, a time of 0.3 clamps to 0, 1.5 eases at 1.0 of 2, and 3
// clamps to 2.
float ValueTransitionTiming::EaseTime(float time) const {
    return easing.Ease(Engine::Scalar::Clamp(time - delay, 0.0f, duration), duration);
}

void ValueTransitionTiming::Fields(Engine::FieldVisitor& visitor) {
    visitor("duration", duration);
    visitor("delay", delay);
    visitor("easing", easing);
}

void ColorManager::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_tube", _tube);
    visitor("_colorSchemes", _colorSchemes);
    visitor("_skyboxTransitionTiming", _skyboxTransitionTiming);
    visitor("_fogTransitionTiming", _fogTransitionTiming);
    visitor("_trackTransitionTiming", _trackTransitionTiming);
    visitor("_fogDensity", _fogDensity);
}

void ColorManager::OnEnable() {
    // The subscription lasts until OnDestroy, so enabling again must not add a second one, or a
    // single checkpoint would start two changes.
    if (_tube != nullptr && _subscribedTube.get() == nullptr) {
        _tube->onHitCheckpoint.Subscribe<&ColorManager::TransitionColors>(this);
        _subscribedTube = _tube;
    }
    Shader::SetGlobalFloat("_FogDensity", _fogDensity);
    _fogColorId = Shader::PropertyId("_FogColor");
    _skyboxColor0Id = Shader::PropertyId("_SkyboxColor0");
    _skyboxColor1Id = Shader::PropertyId("_SkyboxColor1");
    _skyboxColor2Id = Shader::PropertyId("_SkyboxColor2");
    _skyboxColor3Id = Shader::PropertyId("_SkyboxColor3");
    _skyboxBlendId = Shader::PropertyId("_SkyboxColorBlend");
    _trackColor0Id = Shader::PropertyId("_TrackColor0");
    _trackColor1Id = Shader::PropertyId("_TrackColor1");
    _trackShadowColor0Id = Shader::PropertyId("_TrackShadowColor0");
    _trackShadowColor1Id = Shader::PropertyId("_TrackShadowColor1");
    _trackBlendId = Shader::PropertyId("_TrackColorBlend");
    if (_colorSchemes.empty()) {
        Engine::Log::Warning("ColorManager '" + sceneObject()->path() + "' has no colour schemes");
        return;
    }
    // One scheme is a world that never changes: it is both ends of every change.
    SetShaderVariables(_colorSchemes[0], _colorSchemes[std::min<size_t>(1, _colorSchemes.size() - 1)], 0.0f);
}

void ColorManager::OnDestroy() {
    if (PlayerCharacterTube* tube = _subscribedTube.get()) {
        tube->onHitCheckpoint.Unsubscribe<&ColorManager::TransitionColors>(this);
    }
}

void ColorManager::SetShaderVariables(const ColorScheme& scheme0, const ColorScheme& scheme1, float time) {
    // The fog is mixed here, so an easing that swings outside 0 to 1 is clamped to keep the colour
    // between its two ends. The sky and track blends go out as eased.
    const float fog = Engine::Scalar::Clamp01(_fogTransitionTiming.EaseTime(time));
    // Both ends become linear before they are mixed; mixing gamma values and converting afterwards
    // would give other colours in between. A channel going from 0.2 to 0.6 at a share of 0.25
    // becomes 0.3.
    const Engine::Color fog0 = scheme0.fogColor.linear();
    const Engine::Color fog1 = scheme1.fogColor.linear();
    Shader::SetGlobalColor(_fogColorId, Engine::Color(fog0.r + (fog1.r - fog0.r) * fog, fog0.g + (fog1.g - fog0.g) * fog,
                                                      fog0.b + (fog1.b - fog0.b) * fog, fog0.a + (fog1.a - fog0.a) * fog));
    Shader::SetGlobalColor(_skyboxColor0Id, scheme0.skyboxColor0.linear());
    Shader::SetGlobalColor(_skyboxColor1Id, scheme0.skyboxColor1.linear());
    // The four sky slots are two pairs: 0 and 1 hold the old scheme, 2 and 3 the new one.
    Shader::SetGlobalColor(_skyboxColor2Id, scheme1.skyboxColor0.linear());
    Shader::SetGlobalColor(_skyboxColor3Id, scheme1.skyboxColor1.linear());
    Shader::SetGlobalFloat(_skyboxBlendId, _skyboxTransitionTiming.EaseTime(time));
    Shader::SetGlobalColor(_trackColor0Id, scheme0.trackColor.linear());
    Shader::SetGlobalColor(_trackColor1Id, scheme1.trackColor.linear());
    Shader::SetGlobalColor(_trackShadowColor0Id, scheme0.trackShadowColor.linear());
    Shader::SetGlobalColor(_trackShadowColor1Id, scheme1.trackShadowColor.linear());
    Shader::SetGlobalFloat(_trackBlendId, _trackTransitionTiming.EaseTime(time));
}

void ColorManager::TransitionColors() {
    // An empty list would make Transition index nothing and divide by zero in its modulo. The
    // subscription outlasts a disable, so the event can also arrive while this is not running.
    if (!_colorSchemes.empty() && isRunning()) {
        StartRoutine(Transition());
    }
}

Engine::Routine ColorManager::Transition() {
    // The change lasts as long as its latest part: ends at 1.5, 2 and 1 second give 2, and the
    // parts done earlier hold their last value through the clamp in EaseTime.
    const float end = std::max({_skyboxTransitionTiming.delay + _skyboxTransitionTiming.duration,
                                _fogTransitionTiming.delay + _fogTransitionTiming.duration,
                                _trackTransitionTiming.delay + _trackTransitionTiming.duration});
    // Copies: the list is tuning data and never changes, but a copy keeps the routine independent.
    const ColorScheme from = _colorSchemes[static_cast<size_t>(_schemeIndex)];
    // With three schemes, index 2 wraps to 0. With one scheme it stays 0, so both ends are the
    // same.
    const int next = (_schemeIndex + 1) % static_cast<int>(_colorSchemes.size());
    const ColorScheme to = _colorSchemes[static_cast<size_t>(next)];
    // Stored before the first wait, so a checkpoint during this change sets out from the scheme
    // this one is heading for.
    _schemeIndex = next;
    float t = 0.0f;
    // When every delay and duration is 0 the loop is skipped and the final write below makes the
    // change at once.
    while (t < end) {
        SetShaderVariables(from, to, t);
        co_await Engine::NextFrame();
        t += Engine::Time::deltaTime();
    }
    // However the frames fell, the change ends on its exact final values.
    SetShaderVariables(from, to, end);
}

} // namespace Game
