#pragma once

namespace Utilities {

// Closed-form solvers for the smallest useful root of quadratic, cubic and quartic equations
// (coefficients from the highest power down). Stateless and allocation-free.
class Polynomials {
public:
    // Both roots of a x^2 + b x + c; a negligible `a` (absolutely or relative to `b`) makes it
    // linear, giving the one root twice. False, with both roots -1, when there is no real root.
    static bool SolveQuadratic(float a, float b, float c, float& r0, float& r1);
    // The preferred root: 0 if either root is within tolerance of zero, else the non-negative one,
    // else the smaller of two non-negative ones. When both are negative the second is returned;
    // -1 when there is no real root.
    static float SolveQuadratic(float a, float b, float c);
    // The smallest root above the tolerance (or -1) when there are three real roots; the single
    // real root otherwise, whatever its sign.
    static float SolveCubic(float a, float b, float c, float d);
    // Ferrari's method on the depressed quartic: the smallest non-negative root found, or a
    // negative value (-1 when no candidate exists).
    static float SolveQuartic(float a, float b, float c, float d, float e);

private:
    // Coefficient-ratio and root tolerance.
    static constexpr float _epsilon = 0.0001f;

    static float PickSmallerNonNegative(float first, float second);
};

} // namespace Utilities
