#pragma once

// The easing families as plain functions of (t elapsed, d duration), single precision. Easing
// picks one of these; they are here on their own so that each can be checked against its formula.
namespace Kinetra::EasingFunctions {

float Linear(float t, float d);
float Punch(float t, float d);

float QuadraticIn(float t, float d);
float QuadraticOut(float t, float d);
float QuadraticInOut(float t, float d);
float CubicIn(float t, float d);
float CubicOut(float t, float d);
float CubicInOut(float t, float d);
float QuarticIn(float t, float d);
float QuarticOut(float t, float d);
float QuarticInOut(float t, float d);
float QuinticIn(float t, float d);
float QuinticOut(float t, float d);
float QuinticInOut(float t, float d);
float SinusoidalIn(float t, float d);
float SinusoidalOut(float t, float d);
float SinusoidalInOut(float t, float d);
float CircularIn(float t, float d);
float CircularOut(float t, float d);
float CircularInOut(float t, float d);
float ExponentialIn(float t, float d);
float ExponentialOut(float t, float d);
float ExponentialInOut(float t, float d);
float BackIn(float t, float d);
float BackOut(float t, float d);
float BackInOut(float t, float d);
float ElasticIn(float t, float d);
float ElasticOut(float t, float d);
float ElasticInOut(float t, float d);
float BounceIn(float t, float d);
float BounceOut(float t, float d);
float BounceInOut(float t, float d);

} // namespace Kinetra::EasingFunctions
