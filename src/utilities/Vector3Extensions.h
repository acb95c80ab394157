#pragma once

#include "engine/math/Vector.h"

namespace Utilities {

// Per-component helpers on 3-component vectors. "Approximately" is the scalar comparison of
// Engine::Scalar applied to every component.
class Vector3Extensions {
public:
    static bool IsNearlyZero(const Engine::Vector3& vector);
    static bool Approximately(const Engine::Vector3& thisVector, const Engine::Vector3& vector);
    static float MaxComponent(const Engine::Vector3& thisVector);
    // Rounds each component to a multiple of 1 / (10 * places) (halves to even): the multiplier
    // is 10 * places, not a power of ten. Zero places rounds to whole numbers.
    static Engine::Vector3 Round(const Engine::Vector3& thisVector, int places);
    // Whole numbers, halves to even.
    static Engine::Vector3 Round(const Engine::Vector3& thisVector);
    static void RoundToInt(const Engine::Vector3& thisVector, int& x, int& y, int& z);
    static Engine::Vector3 Add(const Engine::Vector3& thisVector, float f);
    // Approximately equal to vector or to its negation.
    static bool Parallel(const Engine::Vector3& thisVector, const Engine::Vector3& vector);
    static Engine::Vector3 Clamp(const Engine::Vector3& thisVector, const Engine::Vector3& min,
                                 const Engine::Vector3& max);
    static Engine::Vector3 Min(const Engine::Vector3& thisVector, const Engine::Vector3& vector);
    static Engine::Vector3 Max(const Engine::Vector3& thisVector, const Engine::Vector3& vector);
};

} // namespace Utilities
