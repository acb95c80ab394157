#pragma once

#include "engine/content/DataAsset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Engine {

// One sine wave of a noise signal: amplitude × sin(360° × frequency × time + phase).
struct NoiseOctave {
    float amplitude = 0.0f;
    // Cycles per second.
    float frequency = 1.0f;
    // Degrees.
    float phase = 0.0f;

    void Fields(FieldVisitor& visitor);
};

// The octaves of each axis of one signal.
struct NoiseAxes {
    std::vector<NoiseOctave> x;
    std::vector<NoiseOctave> y;
    std::vector<NoiseOctave> z;

    void Fields(FieldVisitor& visitor);
    // The sum of every axis's octaves at the time.
    Vector3 Evaluate(float time) const;
};

// Camera shake as authored data: a smooth, repeatable signal made of a few sine waves per axis.
// Sampled by game time it gives a position offset (metres) and a rotation offset (Euler angles
// in degrees, composed as rotations are). The same time always gives the same offsets, and an
// empty profile or zero amplitudes give no offset at all.
//
//   { "_position": { "x": [{ "amplitude": 0.05, "frequency": 1.3, "phase": 0 }], "y": [], "z": [] },
//     "_rotation": { "x": [], "y": [], "z": [{ "amplitude": 1.5, "frequency": 0.7, "phase": 90 }] } }
class NoiseProfile : public DataAsset {
public:
    void GetSignal(float time, Vector3& position, Quaternion& rotation) const;
    Vector3 PositionAt(float time) const { return _position.Evaluate(time); }
    // Degrees about x, y and z.
    Vector3 RotationAnglesAt(float time) const { return _rotation.Evaluate(time); }

    NoiseAxes& position() { return _position; }
    NoiseAxes& rotation() { return _rotation; }

    void Fields(FieldVisitor& visitor) override;

private:
    NoiseAxes _position;
    NoiseAxes _rotation;
};

} // namespace Engine
