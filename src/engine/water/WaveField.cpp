#include "engine/water/WaveField.h"

#include "engine/math/Trigonometry.h"
#include "engine/water/WaveSettings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {

constexpr double twoPi = 6.283185307179586;
constexpr double halfPi = 1.5707963267948966;

// Four floats in one register (SSE on desktops, NEON on phones); the compiler's vector types keep
// the code portable. Every lane runs the same operations in the same order as a lone point would,
// so the answers do not depend on which lane a point lands in.
using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));

F4 Splat(float value) {
    return F4{value, value, value, value};
}

F4 Select(I4 mask, F4 whenSet, F4 otherwise) {
    return reinterpret_cast<F4>((reinterpret_cast<I4>(whenSet) & mask) | (reinterpret_cast<I4>(otherwise) & ~mask));
}

// Sine and cosine together: the angle is brought into [−π/4, π/4] around the nearest quarter
// turn (the quarter taken off in three parts, so that the large phases far down a chute keep
// their fraction), and both are short polynomials there, accurate to a few parts in 10^8.
// Without a library call or a branch it is several times cheaper than the C library's pair,
// and the same on every machine.
void SinCos(F4 angle, F4& sine, F4& cosine) {
    const F4 scaled = angle * Splat(static_cast<float>(1.0 / halfPi));
    const I4 sign = reinterpret_cast<I4>(scaled) & I4{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    const F4 half = reinterpret_cast<F4>(reinterpret_cast<I4>(Splat(0.5f)) | sign);
    const I4 quarters = __builtin_convertvector(scaled + half, I4);
    const F4 q = __builtin_convertvector(quarters, F4);
    const F4 r = ((angle - q * Splat(1.5703125f)) - q * Splat(4.837512969970703125e-4f)) - q * Splat(7.549789948768648e-8f);
    const F4 r2 = r * r;
    const F4 s = r * (Splat(1.0f) + r2 * (Splat(-1.0f / 6.0f) + r2 * (Splat(1.0f / 120.0f) +
                                                                       r2 * (Splat(-1.0f / 5040.0f) + r2 * Splat(1.0f / 362880.0f)))));
    const F4 c = Splat(1.0f) + r2 * (Splat(-0.5f) + r2 * (Splat(1.0f / 24.0f) +
                                                          r2 * (Splat(-1.0f / 720.0f) + r2 * Splat(1.0f / 40320.0f))));
    // Quarter q turns (sin, cos) into (cos, −sin), (−sin, −cos), (−cos, sin) for q = 1, 2, 3.
    const I4 quarter = quarters & 3;
    const I4 swapped = (quarter & 1) != 0;
    sine = (Splat(1.0f) - __builtin_convertvector(quarter & 2, F4)) * Select(swapped, c, s);
    cosine = (Splat(1.0f) - __builtin_convertvector((quarter + 1) & 2, F4)) * Select(swapped, s, c);
}

bool Finite(float value) {
    return std::isfinite(value);
}

} // namespace

bool WaveField::IsUsable(const Wave& wave) {
    return Finite(wave.amplitude) && Finite(wave.length) && Finite(wave.speed) && Finite(wave.direction) &&
           Finite(wave.steepness) && wave.length > 0.0f;
}

WaveField::WaveField(std::span<const Wave> waves, int heightSearchSteps)
    : _heightSearchSteps(std::max(heightSearchSteps, 0)) {
    int usable = 0;
    for (const Wave& wave : waves) {
        usable += IsUsable(wave) ? 1 : 0;
    }
    usable = std::min(usable, maxWaves);
    for (const Wave& wave : waves) {
        if (_count == usable) {
            break;
        }
        if (!IsUsable(wave)) {
            continue;
        }
        Component& component = _waves[static_cast<std::size_t>(_count++)];
        const auto direction = static_cast<float>(static_cast<double>(wave.direction) * (twoPi / 360.0));
        component.directionX = Scalar::Sin(direction);
        component.directionZ = Scalar::Cos(direction);
        component.waveNumber = static_cast<float>(twoPi / static_cast<double>(wave.length));
        component.amplitude = wave.amplitude;
        // Shared out over the waves, the leans add up to at most 1 in every direction: the
        // surface's carry never outruns the surface, so it cannot fold.
        component.lean = std::clamp(wave.steepness, 0.0f, 1.0f) / (component.waveNumber * static_cast<float>(usable));
        component.frequency = static_cast<double>(wave.speed) / static_cast<double>(wave.length);
    }
    SetTime(0.0);
}

WaveField::WaveField(const WaveSettings& settings) : WaveField(settings.waves(), settings.heightSearchSteps()) {}

float WaveField::greatestHeight() const {
    float sum = 0.0f;
    for (int i = 0; i < _count; ++i) {
        sum += std::fabs(_waves[static_cast<std::size_t>(i)].amplitude);
    }
    // Our sines stay within a few parts in a million of 1.
    return sum * 1.001f + 1e-4f;
}

void WaveField::SetTime(double time) {
    _time = time;
    for (int i = 0; i < _count; ++i) {
        Component& component = _waves[static_cast<std::size_t>(i)];
        const double cycles = component.frequency * time;
        const double fraction = cycles - std::floor(cycles);
        component.phase = fraction > 0.0 ? static_cast<float>(twoPi * (1.0 - fraction)) : 0.0f;
    }
}

template <class Lanes> struct WaveField::Evaluation {
    // The carried point of the one resting at (x, z), and what its tangents are made of: along x
    // (1 − sxx, gx, −sxz), along z (−sxz, gz, 1 − szz).
    Lanes px, py, pz;
    Lanes sxx, sxz, szz, gx, gz;
};

template <class Lanes> WaveField::Evaluation<Lanes> WaveField::Evaluate(Lanes x, Lanes z) const {
    const Lanes zero = Splat(0.0f);
    Evaluation<Lanes> e{x, zero, z, zero, zero, zero, zero, zero};
    for (int i = 0; i < _count; ++i) {
        const Component& wave = _waves[static_cast<std::size_t>(i)];
        const Lanes theta = Splat(wave.waveNumber) * (Splat(wave.directionX) * x + Splat(wave.directionZ) * z) + Splat(wave.phase);
        Lanes sine, cosine;
        SinCos(theta, sine, cosine);
        const Lanes along = Splat(wave.lean) * cosine;
        e.px += along * Splat(wave.directionX);
        e.pz += along * Splat(wave.directionZ);
        e.py += Splat(wave.amplitude) * sine;
        const Lanes lean = Splat(wave.lean * wave.waveNumber) * sine;
        e.sxx += lean * Splat(wave.directionX * wave.directionX);
        e.sxz += lean * Splat(wave.directionX * wave.directionZ);
        e.szz += lean * Splat(wave.directionZ * wave.directionZ);
        const Lanes slope = Splat(wave.amplitude * wave.waveNumber) * cosine;
        e.gx += slope * Splat(wave.directionX);
        e.gz += slope * Splat(wave.directionZ);
    }
    return e;
}

template <class Lanes> WaveField::Evaluation<Lanes> WaveField::EvaluateAbove(Lanes x, Lanes z) const {
    // Newton's method for the resting point r whose carried point lies over (x, z). The carry's
    // derivatives are the tangents' horizontal parts, which every evaluation has at hand; where
    // the surface is about to fold (a determinant near 0) a plain step r ← r − error is taken.
    Lanes restX = x;
    Lanes restZ = z;
    Evaluation<Lanes> e = Evaluate(restX, restZ);
    for (int step = 0; step < _heightSearchSteps && _count > 0; ++step) {
        const Lanes errorX = e.px - x;
        const Lanes errorZ = e.pz - z;
        const Lanes a = Splat(1.0f) - e.sxx;
        const Lanes b = -e.sxz;
        const Lanes d = Splat(1.0f) - e.szz;
        const Lanes determinant = a * d - b * b;
        const I4 solvable = determinant > Splat(1e-3f);
        const Lanes safe = Select(solvable, determinant, Splat(1.0f));
        restX -= Select(solvable, (d * errorX - b * errorZ) / safe, errorX);
        restZ -= Select(solvable, (a * errorZ - b * errorX) / safe, errorZ);
        e = Evaluate(restX, restZ);
    }
    return e;
}

namespace {

// Lane `lane` of an evaluation: the point and its unit normal (the z tangent crossed with the x
// tangent: up for still water).
void Lane(const F4& px, const F4& py, const F4& pz, const F4& sxx, const F4& sxz, const F4& szz, const F4& gx,
          const F4& gz, int lane, Vector3& position, Vector3& normal) {
    position = {px[lane], py[lane], pz[lane]};
    const Vector3 n{-gz[lane] * sxz[lane] - (1.0f - szz[lane]) * gx[lane],
                    (1.0f - szz[lane]) * (1.0f - sxx[lane]) - sxz[lane] * sxz[lane],
                    -sxz[lane] * gx[lane] - gz[lane] * (1.0f - sxx[lane])};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    normal = length > 1e-12f ? n / length : Vector3{0.0f, 1.0f, 0.0f};
}

} // namespace

template <bool above>
void WaveField::Sample(std::span<const Vector3> points, std::span<Vector3> positions, std::span<Vector3> normals) const {
    const std::size_t count = std::min({points.size(), positions.size(), normals.size()});
    for (std::size_t first = 0; first < count; first += 4) {
        // A short last group repeats its last point in the lanes it does not fill.
        F4 x, z;
        for (int lane = 0; lane < 4; ++lane) {
            const Vector3& point = points[std::min(first + static_cast<std::size_t>(lane), count - 1)];
            x[lane] = point.x;
            z[lane] = point.z;
        }
        const Evaluation<F4> e = above ? EvaluateAbove(x, z) : Evaluate(x, z);
        for (int lane = 0; lane < 4 && first + static_cast<std::size_t>(lane) < count; ++lane) {
            const std::size_t i = first + static_cast<std::size_t>(lane);
            Lane(e.px, e.py, e.pz, e.sxx, e.sxz, e.szz, e.gx, e.gz, lane, positions[i], normals[i]);
            if (above) {
                positions[i].x = points[i].x;
                positions[i].z = points[i].z;
            }
        }
    }
}

void WaveField::SurfacePoints(std::span<const Vector3> points, std::span<Vector3> positions,
                              std::span<Vector3> normals) const {
    Sample<false>(points, positions, normals);
}

void WaveField::SurfacesAbove(std::span<const Vector3> points, std::span<Vector3> positions,
                              std::span<Vector3> normals) const {
    Sample<true>(points, positions, normals);
}

WaveSample WaveField::SurfacePoint(float x, float z) const {
    const Vector3 point{x, 0.0f, z};
    WaveSample sample;
    Sample<false>({&point, 1}, {&sample.position, 1}, {&sample.normal, 1});
    return sample;
}

WaveSample WaveField::SurfaceAbove(float x, float z) const {
    const Vector3 point{x, 0.0f, z};
    WaveSample sample;
    Sample<true>({&point, 1}, {&sample.position, 1}, {&sample.normal, 1});
    return sample;
}

Vector4 WaveField::ShaderShape(int i) const {
    if (i < 0 || i >= _count) {
        return {0.0f, 1.0f, 1.0f, 0.0f};
    }
    const Component& wave = _waves[static_cast<std::size_t>(i)];
    return {wave.directionX, wave.directionZ, wave.waveNumber, wave.lean};
}

Vector4 WaveField::ShaderMotion(int i) const {
    if (i < 0 || i >= _count) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    const Component& wave = _waves[static_cast<std::size_t>(i)];
    return {wave.amplitude, wave.phase, 0.0f, 0.0f};
}

} // namespace Engine
