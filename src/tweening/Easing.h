#pragma once

#include <cstdint>

namespace Engine {
class FieldVisitor;
}

namespace Kinetra {

enum class EasingFunctionType : std::int32_t {
    Linear = 0,
    Punch = 1,
    Quadratic = 2,
    Back = 3,
    Bounce = 4,
    Circular = 5,
    Cubic = 6,
    Elastic = 7,
    Exponential = 8,
    Quartic = 9,
    Quintic = 10,
    Sinusoidal = 11,
};

enum class EasingDirectionType : std::int32_t { EaseIn = 0, EaseOut = 1, EaseInOut = 2 };

// An easing curve: a function family and a direction. Ease(t, d) tells how far along a transition
// of duration d should be after t seconds: 0 at t = 0 and 1 at t = d for every family but Punch,
// whose result is an offset that starts and ends at 0. Back and Elastic leave [0, 1] in between.
//
// The curve is resolved to a plain function when the record is made and again after its fields
// are loaded, so evaluating it costs one indirect call. A duration of 0 or less counts as a
// transition that is already over: 1 (Punch: 0).
class Easing {
public:
    using Function = float (*)(float t, float d);

    Easing();
    Easing(EasingFunctionType easingFunctionType, EasingDirectionType easingDirectionType);

    float Ease(float t, float d) const;

    EasingFunctionType easingFunctionType() const { return _easingFunctionType; }
    EasingDirectionType easingDirectionType() const { return _easingDirectionType; }

    // Linear and Punch whatever the direction; any other family by direction (EaseIn 0, EaseOut 1,
    // EaseInOut for every other value). Types past Quintic select Sinusoidal.
    static Function GetEasingFunction(EasingFunctionType functionType, EasingDirectionType directionType);

    void Fields(Engine::FieldVisitor& visitor);
    // The fields were read or copied: resolve the function again.
    void OnAfterLoad();

private:
    EasingFunctionType _easingFunctionType = EasingFunctionType::Linear;
    EasingDirectionType _easingDirectionType = EasingDirectionType::EaseIn;
    Function _easingFunction;
};

} // namespace Kinetra
