/*
 * Finds real roots of polynomials up to degree four by reducing each equation to lower ones. A
 * quartic is split into two quadratics with the help of a root of a cubic, and a cubic or quartic
 * whose leading coefficient is negligible is passed down one degree. Where no root is found the
 * answer is -1, so callers take a negative result as no usable root.
 */
#include "utilities/Polynomials.h"

#include "engine/math/Trigonometry.h"

#include <algorithm>
#include <cmath>

namespace Utilities {

bool Polynomials::SolveQuadratic(float a, float b, float c, float& r0, float& r1) {
    const float absA = std::fabs(a);
    const float absB = std::fabs(b);
    // The test on absB keeps the ratio from dividing by zero. With a = 0.001 and b = 20 the ratio
    // is 0.00005, so the equation counts as linear.
    if (absA < _epsilon || (absB > _epsilon && absA / absB < _epsilon)) {
        if (absB < _epsilon) {
            r0 = -1.0f;
            r1 = -1.0f;
            return false;
        }
        r0 = -c / b;
        r1 = r0;
        return true;
    }
    const float discriminant = b * b + (a * -4.0f) * c;
    if (discriminant < 0.0f) {
        r0 = -1.0f;
        r1 = -1.0f;
        return false;
    }
    const float root = std::sqrt(discriminant);
    // The larger root comes first only when a is positive: 1, -3, 2 gives 2 then 1, while a
    // negative a reverses them.
    r0 = (root - b) / (a + a);
    r1 = (-b - root) / (a + a);
    return true;
}

float Polynomials::SolveQuadratic(float a, float b, float c) {
    float r0;
    float r1;
    if (!SolveQuadratic(a, b, c, r0, r1)) {
        return -1.0f;
    }
    if (std::fabs(r0) < _epsilon || std::fabs(r1) < _epsilon) {
        return 0.0f;
    }
    if (r0 < 0.0f) {
        return r1;
    }
    if (r1 < 0.0f) {
        return r0;
    }
    return std::min(r0, r1);
}

float Polynomials::SolveCubic(float a, float b, float c, float d) {
    // a == 0 is tested on its own: with b == 0 as well the ratio is 0/0, which fails the
    // comparison and would divide the whole equation by zero.
    if (a == 0.0f || std::fabs(a / b) < _epsilon) {
        return SolveQuadratic(b, c, d);
    }
    const float B = b / a;
    const float C = c / a;
    const float D = d / a;
    const float Q = (B * B + C * -3.0f) / 9.0f;
    const float R = (D * 27.0f + (B * (B * (B + B)) - B * 9.0f * C)) / 54.0f;
    const float R2 = R * R;
    const float Q3 = Q * Q * Q;
    // Three distinct real roots. Q is positive here, so both square roots are valid. For 1, -6,
    // 11, -6, R is 0 and the roots come out as 1, 3 and 2, of which 1 is returned.
    if (R2 < Q3) {
        constexpr float twoPi = 6.2831855f;
        const float theta = Engine::Scalar::Acos(R / std::sqrt(Q3));
        const float k = -2.0f * std::sqrt(Q);
        const float x1 = k * Engine::Scalar::Cos(theta / 3.0f) - B / 3.0f;
        const float x2 = k * Engine::Scalar::Cos((theta + twoPi) / 3.0f) - B / 3.0f;
        const float x3 = k * Engine::Scalar::Cos((theta - twoPi) / 3.0f) - B / 3.0f;
        float result = x1 > _epsilon ? x1 : -1.0f;
        if (x2 > _epsilon && (result < 0.0f || x2 < result)) {
            result = x2;
        }
        if (x3 > _epsilon && (result < 0.0f || x3 < result)) {
            result = x3;
        }
        return result;
    }
    const float aPrime = std::pow(std::fabs(R) + std::sqrt(R2 - Q3), 0.33333334f);
    // R and Q are both zero, as for a triple root; leaving here avoids 0 / 0 in Q / A.
    if (aPrime == 0.0f) {
        return 0.0f - B / 3.0f;
    }
    const float A = R < 0.0f ? aPrime : -aPrime;
    return A + Q / A + B / -3.0f;
}

float Polynomials::PickSmallerNonNegative(float first, float second) {
    if (first < 0.0f) {
        return second;
    }
    if (second < 0.0f) {
        return first;
    }
    return std::min(first, second);
}

float Polynomials::SolveQuartic(float a, float b, float c, float d, float e) {
    // As in the cubic, a == 0 is its own test so that 0/0 ratios cannot let it through.
    if (a == 0.0f || std::fabs(a / b) < _epsilon || std::fabs(a / c) < _epsilon ||
        std::fabs(a / d) < _epsilon) {
        return SolveCubic(b, c, d, e);
    }
    const float B = b / a;
    const float C = c / a;
    const float D = d / a;
    const float E = e / a;
    const float B2 = B * B;
    // Substituting x = y - B / 4 removes the cubic term, leaving y^4 + p y^2 + q y + r.
    const float p = C + (-3.0f * B2) * 0.125f;
    const float q = D + (B2 * B * 0.125f + B * C * -0.5f);
    const float r = E + (C * B2 * 0.0625f + B2 * (-3.0f * B2) * 0.00390625f + B * D * -0.25f);

    const float m = SolveCubic(1.0f, 2.0f * p, p * p - 4.0f * r, -(q * q));
    // The divisions by s below need m above zero.
    if (m < _epsilon) {
        return -1.0f;
    }
    const float s = std::sqrt(m);
    // The quartic in y is now (y^2 + s y + c1)(y^2 - s y + c2). For x^4 - 5x^2 + 4, m is 1 and
    // both constants are -2, giving 1, -2 and 2, -1, so the result is 1.
    const float c1 = (p + m - q / s) * 0.5f;
    const float c2 = (p + m + q / s) * 0.5f;
    const float shift = B * 0.25f;

    float candidate0 = -1.0f;
    float r0;
    float r1;
    if (SolveQuadratic(1.0f, s, c1, r0, r1)) {
        // The shift comes off before the choice, because the sign that matters is that of x, not
        // y.
        candidate0 = PickSmallerNonNegative(r0 - shift, r1 - shift);
    }
    float candidate1 = -1.0f;
    if (SolveQuadratic(1.0f, -s, c2, r0, r1)) {
        candidate1 = PickSmallerNonNegative(r0 - shift, r1 - shift);
    }
    return PickSmallerNonNegative(candidate0, candidate1);
}

} // namespace Utilities
