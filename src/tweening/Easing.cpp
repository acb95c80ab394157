/*
 * Turns a curve family and a direction into a pointer to one of the plain curve functions, and
 * evaluates it. GetEasingFunction does the lookup, in the constructors and in OnAfterLoad; Ease
 * then calls the stored pointer without looking at the enums again. The pointer and the two enums
 * therefore have to change together: once Fields has written the enums, OnAfterLoad must run, or
 * Ease keeps using the earlier curve.
 */
#include "tweening/Easing.h"

#include "tweening/EasingFunctions.h"

#include "engine/content/EnumNames.h"
#include "engine/content/FieldVisitor.h"

namespace Kinetra {

ENGINE_ENUM_NAMES(Kinetra::EasingFunctionType,
                  {{"Linear", EasingFunctionType::Linear},
                   {"Punch", EasingFunctionType::Punch},
                   {"Quadratic", EasingFunctionType::Quadratic},
                   {"Back", EasingFunctionType::Back},
                   {"Bounce", EasingFunctionType::Bounce},
                   {"Circular", EasingFunctionType::Circular},
                   {"Cubic", EasingFunctionType::Cubic},
                   {"Elastic", EasingFunctionType::Elastic},
                   {"Exponential", EasingFunctionType::Exponential},
                   {"Quartic", EasingFunctionType::Quartic},
                   {"Quintic", EasingFunctionType::Quintic},
                   {"Sinusoidal", EasingFunctionType::Sinusoidal}});
ENGINE_ENUM_NAMES(Kinetra::EasingDirectionType, {{"EaseIn", EasingDirectionType::EaseIn},
                                                 {"EaseOut", EasingDirectionType::EaseOut},
                                                 {"EaseInOut", EasingDirectionType::EaseInOut}});

namespace {

// One curve family, with a function for each direction. The initialisers below must keep the order
// in, out, inOut: all three share a signature, so a swap would compile and only show in the
// motion.
struct Family {
    Easing::Function in;
    Easing::Function out;
    Easing::Function inOut;
};

// Indexed by EasingFunctionType from Quadratic on; Linear and Punch have no direction.
constexpr Family directedFamilies[] = {
    {&EasingFunctions::QuadraticIn, &EasingFunctions::QuadraticOut, &EasingFunctions::QuadraticInOut},
    {&EasingFunctions::BackIn, &EasingFunctions::BackOut, &EasingFunctions::BackInOut},
    {&EasingFunctions::BounceIn, &EasingFunctions::BounceOut, &EasingFunctions::BounceInOut},
    {&EasingFunctions::CircularIn, &EasingFunctions::CircularOut, &EasingFunctions::CircularInOut},
    {&EasingFunctions::CubicIn, &EasingFunctions::CubicOut, &EasingFunctions::CubicInOut},
    {&EasingFunctions::ElasticIn, &EasingFunctions::ElasticOut, &EasingFunctions::ElasticInOut},
    {&EasingFunctions::ExponentialIn, &EasingFunctions::ExponentialOut, &EasingFunctions::ExponentialInOut},
    {&EasingFunctions::QuarticIn, &EasingFunctions::QuarticOut, &EasingFunctions::QuarticInOut},
    {&EasingFunctions::QuinticIn, &EasingFunctions::QuinticOut, &EasingFunctions::QuinticInOut},
};
// Kept out of the table because it also serves as the fallback for type values outside the table's
// range.
constexpr Family sinusoidal{&EasingFunctions::SinusoidalIn, &EasingFunctions::SinusoidalOut,
                            &EasingFunctions::SinusoidalInOut};

} // namespace

Easing::Easing() : Easing(EasingFunctionType::Linear, EasingDirectionType::EaseIn) {}

Easing::Easing(EasingFunctionType easingFunctionType, EasingDirectionType easingDirectionType)
    : _easingFunctionType(easingFunctionType),
      _easingDirectionType(easingDirectionType),
      _easingFunction(GetEasingFunction(easingFunctionType, easingDirectionType)) {}

float Easing::Ease(float t, float d) const {
    // The negated comparison also sends a NaN duration into this branch, so the curves never
    // divide by zero or NaN. Punch is recognised by its function pointer, as its end value is 0
    // where the others end at 1.
    if (!(d > 0.0f)) {
        return _easingFunction == &EasingFunctions::Punch ? 0.0f : 1.0f;
    }
    return _easingFunction(t, d);
}

Easing::Function Easing::GetEasingFunction(EasingFunctionType functionType, EasingDirectionType directionType) {
    const auto type = static_cast<std::int32_t>(functionType);
    if (functionType == EasingFunctionType::Linear) {
        return &EasingFunctions::Linear;
    }
    if (functionType == EasingFunctionType::Punch) {
        return &EasingFunctions::Punch;
    }
    // The enum values from Quadratic to Quintic must stay contiguous and in the table's order,
    // since the row index is the distance from Quadratic: Cubic is 6, so 6 - 2 = 4 picks the fifth
    // row. A type added inside this range needs its row at the same position.
    const std::int32_t first = static_cast<std::int32_t>(EasingFunctionType::Quadratic);
    const std::int32_t last = static_cast<std::int32_t>(EasingFunctionType::Quintic);
    // Sinusoidal and anything unknown (past the last family, or negative) ease sinusoidally.
    const Family& family = type >= first && type <= last ? directedFamilies[type - first] : sinusoidal;
    switch (directionType) {
    case EasingDirectionType::EaseIn:
        return family.in;
    case EasingDirectionType::EaseOut:
        return family.out;
    default:
        return family.inOut;
    }
}

// The function pointer is not visited, being derived from these two values.
void Easing::Fields(Engine::FieldVisitor& visitor) {
    visitor("_easingFunctionType", _easingFunctionType);
    visitor("_easingDirectionType", _easingDirectionType);
}

void Easing::OnAfterLoad() {
    _easingFunction = GetEasingFunction(_easingFunctionType, _easingDirectionType);
}

} // namespace Kinetra
