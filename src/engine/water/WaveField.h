#pragma once

#include "engine/math/Vector.h"

#include <array>
#include <span>

namespace Engine {

struct Wave;
class WaveSettings;

// One answer of the wave field: a point of the surface and the surface's unit normal there.
struct WaveSample {
    Vector3 position;
    Vector3 normal;
};

// A water surface made of a few directional (Gerstner) waves over track coordinates: x lateral,
// z along the chain, y up. Wave i, with unit direction D = (sin direction, cos direction) in
// (x, z), wave number k = 2π / length, phase speed c and amplitude A, moves the surface point
// that rests at p = (x, z) on still water to
//
//   θ = k (D · p) − k c t
//   x' = x + Σ h D.x cos θ      y = Σ A sin θ      z' = z + Σ h D.z cos θ
//
// with h = steepness / (k × the number of waves), so that the crests lean forward but the surface
// never folds over itself however the waves line up. Normals are analytic (the cross product of
// the surface's two tangents), not differenced.
//
// The field is a value: set it up once, then SetTime for each moment asked about; sampling is
// const, allocates nothing and gives the same numbers on every machine (its sines are our own
// polynomials, not the C library's).
class WaveField {
public:
    static constexpr int maxWaves = 8;

    // A flat field: height 0 and the normal up everywhere.
    WaveField() = default;
    // The usable waves (IsUsable), at most maxWaves of them, in order.
    explicit WaveField(std::span<const Wave> waves, int heightSearchSteps = 3);
    explicit WaveField(const WaveSettings& settings);

    static bool IsUsable(const Wave& wave);

    // The moment sampled from now on, in seconds of game time. Kept in double: the phases of a
    // long run are taken modulo a whole cycle before they meet single precision.
    void SetTime(double time);
    double time() const { return _time; }
    int waveCount() const { return _count; }
    // No surface point lies higher or lower than this (the sum of the amplitudes, with room for
    // rounding): a point further from the still water than this is above or below the surface
    // wherever the waves are.
    float greatestHeight() const;
    int heightSearchSteps() const { return _heightSearchSteps; }

    // The surface point that rests at (x, z) on still water, carried by the waves (so x and z
    // move too), with its normal: one evaluation of every wave.
    WaveSample SurfacePoint(float x, float z) const;
    // The surface right above (x, z): position (x, height, z) and the normal there. The resting
    // point that the waves carry over (x, z) is found by heightSearchSteps Newton steps (3 are
    // good to a few micrometres), so this costs heightSearchSteps + 1 evaluations.
    WaveSample SurfaceAbove(float x, float z) const;

    // The same for many points at once, four at a time (several times faster per point): entry i
    // of `positions` and `normals` answers point i (only its x and z are read). The spans must be
    // at least as long as `points`.
    void SurfacePoints(std::span<const Vector3> points, std::span<Vector3> positions,
                       std::span<Vector3> normals) const;
    void SurfacesAbove(std::span<const Vector3> points, std::span<Vector3> positions,
                       std::span<Vector3> normals) const;

    // Wave i as the water shader reads it: shape = (D.x, D.z, k, h), motion = (A, phase, 0, 0)
    // where phase = −k c t wrapped into [0, 2π) for the field's time; θ = k (D · p) + phase.
    Vector4 ShaderShape(int i) const;
    Vector4 ShaderMotion(int i) const;

private:
    struct Component {
        float directionX = 0.0f;
        float directionZ = 1.0f;
        float waveNumber = 1.0f;
        float amplitude = 0.0f;
        float lean = 0.0f;
        // Crests per second passing a fixed point (c / length), for the phase at a time.
        double frequency = 0.0;
        // −k c t wrapped into [0, 2π) for the field's time.
        float phase = 0.0f;
    };

    // Four points at a time: what the sampling loops run on (a single point fills all four).
    template <class Lanes> struct Evaluation;
    template <class Lanes> Evaluation<Lanes> Evaluate(Lanes x, Lanes z) const;
    template <class Lanes> Evaluation<Lanes> EvaluateAbove(Lanes x, Lanes z) const;
    template <bool above>
    void Sample(std::span<const Vector3> points, std::span<Vector3> positions, std::span<Vector3> normals) const;

    std::array<Component, maxWaves> _waves{};
    int _count = 0;
    int _heightSearchSteps = 3;
    double _time = 0.0;
};

} // namespace Engine
