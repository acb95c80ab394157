#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector.h"
#include "engine/water/WaveField.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

class WaveSettings;

// The two sets an owner's points are sampled in.
enum class WaterSampleSet {
    // The surface right above each point (WaveField::SurfaceAbove): the exact height there.
    // For heights that must hold at a given spot (floats, wakes).
    Full,
    // The surface point resting at each point, carried by the waves (WaveField::SurfacePoint):
    // several times cheaper, its x and z move a little. For many points at once (a deforming
    // mesh, the obstacles).
    Simple,
};

// The water-surface package: wave heights and normals for sample points in track coordinates
// (x lateral, y height above the track's surface, z distance along the chain).
//
// An owner (any id, usually a component's GetInstanceID) registers its points each frame and
// reads back what the package computed for the points it registered the frame before:
//
//   Engine::WaterSurface::RegisterSamplePoints(_guid, _samplePoints, Engine::WaterSampleSet::Full);
//   Engine::WaterSurface::ReadHeights(_guid, _samplePoints);          // y: last frame's heights
//
//   Engine::WaterSurface::RegisterSamplePoints(_guid, points, Engine::WaterSampleSet::Simple);
//   Engine::WaterSurface::ReadHeightsAndNormals(_guid, positions, normals);
//
// - Registering copies the points: the caller may overwrite its array at once. Registering again
//   in the same frame replaces the owner's points (the last registration of a frame counts).
// - The package computes once per frame, in the frame's water phase, for every owner that
//   registered during that frame, at the time of the next frame (this frame's time plus its
//   length). So every read during a frame returns the same values, they belong to the points
//   registered exactly one frame earlier, and a seeded headless run reproduces them exactly.
// - A read writes one entry per point, in registration order: the position (whose y is the
//   water height) and, for ReadHeightsAndNormals, the unit normal. Entries beyond what was
//   computed (before the first results, or past the count registered last frame) read as flat
//   water: their x and z are kept, y = 0, normal up. Reads return how many entries were computed.
// - An owner that registers nothing in a frame keeps its last results.
// - Nothing is allocated per frame once an owner's slots exist (its first registration, or one
//   with more points than ever before; ReserveSamplePoints makes them up front). ForgetOwner
//   frees them (call it when the owner goes).
// - Without waves (SetWaves never called, or a flat field) every height is 0, every normal up.
//
// The water shader draws the same field: each water phase publishes the global shader values
// "_WaveCount" (float), "_WaveShape0".."_WaveShape7" and "_WaveMotion0".."_WaveMotion7"
// (WaveField::ShaderShape / ShaderMotion, for this frame's time).
//
// Main thread only: registration, reads and the water phase all run on it.
class WaterSurface final : public EngineSystem {
public:
    static WaterSurface& instance();

    static void SetWaves(const WaveField& waves);
    static void SetWaves(const WaveSettings& settings);
    static const WaveField& waves();

    static void RegisterSamplePoints(int owner, std::span<const Vector3> points, WaterSampleSet set);
    static int ReadHeights(int owner, std::span<Vector3> positions);
    static int ReadHeightsAndNormals(int owner, std::span<Vector3> positions, std::span<Vector3> normals);
    // Makes an owner's slots for up to `capacity` points now, so that no later registration of
    // at most that many allocates (an owner whose count varies calls it when it is created).
    static void ReserveSamplePoints(int owner, std::size_t capacity);
    static void ForgetOwner(int owner);
    // Forgets every owner and makes the water flat again.
    static void Clear();

    // The water phase's work: computes the results of this frame's registrations, publishes the
    // shader values. The application calls it; a benchmark or tool may call it directly.
    static void ComputeSamples();

    // The moment this frame's registrations are computed for (the next frame's time).
    static double SampleTime();
    // What the water phase computes for `points` of `set` in `waves`, at the field's own time
    // (the spans as long as `points`). An owner that skipped a registration it turns out to need
    // makes up its results with this, to the bit: with the waves of that frame set to its
    // SampleTime.
    static void Sample(const WaveField& waves, WaterSampleSet set, std::span<const Vector3> points,
                       std::span<Vector3> positions, std::span<Vector3> normals);

    void Step(FramePhase phase) override;

private:
    struct Owner {
        int id = 0;
        WaterSampleSet set = WaterSampleSet::Full;
        bool registered = false;
        std::vector<Vector3> points;
        std::vector<Vector3> positions;
        std::vector<Vector3> normals;
    };

    WaterSurface() = default;
    Owner* Find(int id);
    Owner& FindOrAdd(int id);
    int Read(int id, std::span<Vector3> positions, std::span<Vector3> normals);
    void Compute(Owner& owner) const;
    void PublishShaderValues();

    WaveField _waves;
    // Sorted by id.
    std::vector<Owner> _owners;
    int _shaderIds[1 + 2 * WaveField::maxWaves] = {};
};

} // namespace Engine
