#include "engine/water/WaveField.h"

#include "engine/water/WaveSettings.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr double twoPi = 6.283185307179586;
constexpr double halfPi = 1.5707963267948966;

struct SineCosine {
    float sine;
    float cosine;
};

// Sine and cosine together: the angle is brought into [−π/4, π/4] around the nearest quarter
// turn (in double, so that the large phases far down a chute keep their fraction), and both are
// short polynomials there, accurate to a few parts in 10^8. Without a library call or a branch
// on the quarter it is several times cheaper than the C library's pair, and the same on every
// machine.
SineCosine SinCos(float angle) {
    const double scaled = static_cast<double>(angle) * (1.0 / halfPi);
    const long long quarters = static_cast<long long>(scaled + (scaled >= 0.0 ? 0.5 : -0.5));
    const float r = static_cast<float>(static_cast<double>(angle) - static_cast<double>(quarters) * halfPi);
    const float r2 = r * r;
    const float values[2] = {
        r * (1.0f + r2 * (-1.0f / 6.0f + r2 * (1.0f / 120.0f + r2 * (-1.0f / 5040.0f + r2 * (1.0f / 362880.0f))))),
        1.0f + r2 * (-0.5f + r2 * (1.0f / 24.0f + r2 * (-1.0f / 720.0f + r2 * (1.0f / 40320.0f)))),
    };
    // Quarter q turns (sin, cos) into (cos, −sin), (−sin, −cos), (−cos, sin) for q = 1, 2, 3.
    const unsigned quarter = static_cast<unsigned>(quarters) & 3u;
    const unsigned swapped = quarter & 1u;
    const float sineSign = 1.0f - static_cast<float>(quarter & 2u);
    const float cosineSign = 1.0f - static_cast<float>((quarter + 1u) & 2u);
    return {sineSign * values[swapped], cosineSign * values[swapped ^ 1u]};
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
        const double direction = static_cast<double>(wave.direction) * (twoPi / 360.0);
        component.directionX = static_cast<float>(std::sin(direction));
        component.directionZ = static_cast<float>(std::cos(direction));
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

void WaveField::SetTime(double time) {
    _time = time;
    for (int i = 0; i < _count; ++i) {
        Component& component = _waves[static_cast<std::size_t>(i)];
        const double cycles = component.frequency * time;
        const double fraction = cycles - std::floor(cycles);
        component.phase = fraction > 0.0 ? static_cast<float>(twoPi * (1.0 - fraction)) : 0.0f;
    }
}

WaveField::Evaluation WaveField::Evaluate(float x, float z) const {
    Evaluation e;
    e.position = {x, 0.0f, z};
    for (int i = 0; i < _count; ++i) {
        const Component& wave = _waves[static_cast<std::size_t>(i)];
        const float theta = wave.waveNumber * (wave.directionX * x + wave.directionZ * z) + wave.phase;
        const SineCosine sc = SinCos(theta);
        const float along = wave.lean * sc.cosine;
        e.position.x += along * wave.directionX;
        e.position.z += along * wave.directionZ;
        e.position.y += wave.amplitude * sc.sine;
        const float lean = wave.lean * wave.waveNumber * sc.sine;
        e.sxx += lean * wave.directionX * wave.directionX;
        e.sxz += lean * wave.directionX * wave.directionZ;
        e.szz += lean * wave.directionZ * wave.directionZ;
        const float slope = wave.amplitude * wave.waveNumber * sc.cosine;
        e.gx += slope * wave.directionX;
        e.gz += slope * wave.directionZ;
    }
    return e;
}

Vector3 WaveField::Evaluation::Normal() const {
    // The z tangent (−sxz, gz, 1 − szz) crossed with the x tangent (1 − sxx, gx, −sxz): up for
    // still water.
    const Vector3 normal{-gz * sxz - (1.0f - szz) * gx, (1.0f - szz) * (1.0f - sxx) - sxz * sxz,
                         -sxz * gx - gz * (1.0f - sxx)};
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    return length > 1e-12f ? normal / length : Vector3{0.0f, 1.0f, 0.0f};
}

WaveSample WaveField::SurfacePoint(float x, float z) const {
    const Evaluation e = Evaluate(x, z);
    return {e.position, e.Normal()};
}

WaveSample WaveField::SurfaceAbove(float x, float z) const {
    // Newton's method for the resting point r whose carried point lies over (x, z). The carry's
    // derivatives are the tangents' horizontal parts, which every evaluation has at hand; where
    // the surface is about to fold (a determinant near 0) a plain step r ← r − error is taken.
    float restX = x;
    float restZ = z;
    Evaluation e = Evaluate(restX, restZ);
    for (int step = 0; step < _heightSearchSteps && _count > 0; ++step) {
        const float errorX = e.position.x - x;
        const float errorZ = e.position.z - z;
        const float a = 1.0f - e.sxx;
        const float b = -e.sxz;
        const float d = 1.0f - e.szz;
        const float determinant = a * d - b * b;
        if (determinant > 1e-3f) {
            restX -= (d * errorX - b * errorZ) / determinant;
            restZ -= (a * errorZ - b * errorX) / determinant;
        } else {
            restX -= errorX;
            restZ -= errorZ;
        }
        e = Evaluate(restX, restZ);
    }
    return {{x, e.position.y, z}, e.Normal()};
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
