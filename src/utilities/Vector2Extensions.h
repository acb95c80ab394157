#pragma once

#include "engine/math/Vector.h"

namespace Utilities {

// Per-component helpers on 2-component vectors. "Approximately" is the scalar comparison of
// Engine::Scalar applied to every component.
class Vector2Extensions {
public:
    static bool IsNearlyZero(const Engine::Vector2& vector);
    static bool Approximately(const Engine::Vector2& thisVector, const Engine::Vector2& vector);
    static float MaxComponent(const Engine::Vector2& thisVector);
    // Rounds each component to a multiple of 1 / (10 * places) (halves to even): the multiplier
    // is 10 * places, not a power of ten. Zero places rounds to whole numbers.
    static Engine::Vector2 Round(const Engine::Vector2& thisVector, int places);
    // Whole numbers, halves to even.
    static Engine::Vector2 Round(const Engine::Vector2& thisVector);
    static void RoundToInt(const Engine::Vector2& thisVector, int& x, int& y);
    static Engine::Vector2 Add(const Engine::Vector2& thisVector, float f);
    // Approximately equal to vector or to its negation.
    static bool Parallel(const Engine::Vector2& thisVector, const Engine::Vector2& vector);
    static Engine::Vector2 Clamp(const Engine::Vector2& thisVector, const Engine::Vector2& min,
                                 const Engine::Vector2& max);
    static Engine::Vector2 Min(const Engine::Vector2& thisVector, const Engine::Vector2& vector);
    static Engine::Vector2 Max(const Engine::Vector2& thisVector, const Engine::Vector2& vector);
    // (y, -x): a quarter turn clockwise.
    static Engine::Vector2 Perpendicular(const Engine::Vector2& thisVector);
    // The vector itself when its length is approximately 0, else shortened to at most maxMagnitude.
    static Engine::Vector2 ClampMagnitude(const Engine::Vector2& thisVector, float maxMagnitude);
    // Counter-clockwise by degrees.
    static Engine::Vector2 Rotate(const Engine::Vector2& v, float degrees);
};

} // namespace Utilities
