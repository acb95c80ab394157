#include "engine/render/NoiseProfile.h"

#include "engine/content/FieldVisitor.h"
#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"

#include <cmath>

namespace Engine {

ENGINE_REGISTER_ASSET(Engine::NoiseProfile, "NoiseProfile");

namespace {

float Sum(const std::vector<NoiseOctave>& octaves, float time) {
    float sum = 0.0f;
    for (const NoiseOctave& octave : octaves) {
        // Only the fraction of the cycle matters. Taking it first keeps the sine's argument small,
        // and forming the cycle count in double keeps a fast octave as smooth late in a long run as
        // at its start (in float, 5 Hz at an hour in is already a thousandth of a cycle coarse).
        const double cycles = static_cast<double>(octave.frequency) * static_cast<double>(time);
        const float fraction = static_cast<float>(cycles - std::floor(cycles));
        sum += octave.amplitude * Scalar::Sin(fraction * (2.0f * Scalar::PI) + octave.phase * Scalar::Deg2Rad);
    }
    return sum;
}

} // namespace

void NoiseOctave::Fields(FieldVisitor& visitor) {
    visitor("amplitude", amplitude);
    visitor("frequency", frequency);
    visitor("phase", phase);
}

void NoiseAxes::Fields(FieldVisitor& visitor) {
    visitor("x", x);
    visitor("y", y);
    visitor("z", z);
}

Vector3 NoiseAxes::Evaluate(float time) const {
    return {Sum(x, time), Sum(y, time), Sum(z, time)};
}

void NoiseProfile::Fields(FieldVisitor& visitor) {
    DataAsset::Fields(visitor);
    visitor("_position", _position);
    visitor("_rotation", _rotation);
}

void NoiseProfile::GetSignal(float time, Vector3& position, Quaternion& rotation) const {
    position = PositionAt(time);
    rotation = Quat::Euler(RotationAnglesAt(time));
}

} // namespace Engine
