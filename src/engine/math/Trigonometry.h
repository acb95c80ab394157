#pragma once

// The angle functions the simulation uses, written here instead of taken from the C library:
// C libraries differ in the last bit of these (the desktop's and the browser's do), and one bit
// in a sine grows into a different run within a few minutes. Each is worked out in double
// precision by a fixed sequence of additions, multiplications, divisions and square roots (all
// correctly rounded on every platform), then rounded once to single precision, so every build
// gets the same bits, within one unit in the last place of the true value.
// Special values follow the C library: NaN in gives NaN out, inf gives NaN for Sin, Cos and Tan,
// signed zeros keep their sign, and Atan2 and Hypot treat zeros and infinities as C does.
namespace Engine::Scalar {

float Sin(float radians);
float Cos(float radians);
// Both of one angle, each the same bits as Sin and Cos give, for about the price of one: the angle
// is reduced to its quarter turn once.
struct SineAndCosine {
    float sine;
    float cosine;
};
SineAndCosine SinCos(float radians);
float Tan(float radians);
// NaN outside [-1, 1].
float Asin(float value);
float Acos(float value);
float Atan(float value);
// The angle of the point (x, y) from the +x axis, in [-pi, pi].
float Atan2(float y, float x);
// sqrt(x * x + y * y) without overflow or underflow on the way.
float Hypot(float x, float y);

} // namespace Engine::Scalar
