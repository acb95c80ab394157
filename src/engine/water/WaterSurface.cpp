/*
 * Stores, for each owner id, a copy of the points it asked about next to the water positions and
 * normals computed for them. Registering only stores points and raises a flag; ComputeSamples
 * later evaluates the flagged owners, and reads copy out what the last such pass left. The static
 * functions share one instance, whose wave field is moved to two different times within a pass.
 */
#include "engine/water/WaterSurface.h"

#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "engine/water/WaveSettings.h"

#include <algorithm>
#include <string>

namespace Engine {
WaterSurface& WaterSurface::instance() {
    static WaterSurface surface;
    return surface;
}

void WaterSurface::SetWaves(const WaveField& waves) {
    instance()._waves = waves;
}

void WaterSurface::SetWaves(const WaveSettings& settings) {
    SetWaves(WaveField(settings));
}

const WaveField& WaterSurface::waves() {
    return instance()._waves;
}

WaterSurface::Owner* WaterSurface::Find(int id) {
    // The binary search relies on _owners staying sorted by id. The returned pointer goes stale
    // once an owner is inserted or erased.
    auto at = std::lower_bound(_owners.begin(), _owners.end(), id,
                               [](const Owner& owner, int value) { return owner.id < value; });
    return at != _owners.end() && at->id == id ? &*at : nullptr;
}

WaterSurface::Owner& WaterSurface::FindOrAdd(int id) {
    auto at = std::lower_bound(_owners.begin(), _owners.end(), id,
                               [](const Owner& owner, int value) { return owner.id < value; });
    if (at != _owners.end() && at->id == id) {
        return *at;
    }
    Owner added;
    added.id = id;
    // Inserting at the lower bound keeps the order: with ids 3 and 9 present, 5 lands before 9.
    return *_owners.insert(at, std::move(added));
}

void WaterSurface::RegisterSamplePoints(int owner, std::span<const Vector3> points, WaterSampleSet set) {
    Owner& slots = instance().FindOrAdd(owner);
    slots.set = set;
    slots.registered = true;
    // Only the input changes here; positions and normals keep the previous results, so a read
    // straight after registering still finds them.
    slots.points.assign(points.begin(), points.end());
}

int WaterSurface::ReadHeights(int owner, std::span<Vector3> positions) {
    return instance().Read(owner, positions, {});
}

int WaterSurface::ReadHeightsAndNormals(int owner, std::span<Vector3> positions, std::span<Vector3> normals) {
    return instance().Read(owner, positions, normals);
}

int WaterSurface::Read(int id, std::span<Vector3> positions, std::span<Vector3> normals) {
    const Owner* owner = Find(id);
    const std::size_t computed = owner != nullptr ? owner->positions.size() : 0;
    // With 5 computed and 8 asked for, entries 0 to 4 are copied, 5 to 7 get y = 0, and 5 is
    // returned.
    const std::size_t count = std::min(computed, positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i < count) {
            positions[i] = owner->positions[i];
        } else {
            positions[i].y = 0.0f;
        }
    }
    for (std::size_t i = 0; i < normals.size(); ++i) {
        normals[i] = i < computed ? owner->normals[i] : Vector3{0.0f, 1.0f, 0.0f};
    }
    return static_cast<int>(count);
}

void WaterSurface::ReserveSamplePoints(int owner, std::size_t capacity) {
    Owner& slots = instance().FindOrAdd(owner);
    slots.points.reserve(capacity);
    slots.positions.reserve(capacity);
    slots.normals.reserve(capacity);
}

void WaterSurface::ForgetOwner(int owner) {
    WaterSurface& surface = instance();
    if (const Owner* found = surface.Find(owner)) {
        surface._owners.erase(surface._owners.begin() + (found - surface._owners.data()));
    }
}

void WaterSurface::Clear() {
    WaterSurface& surface = instance();
    surface._owners.clear();
    surface._waves = WaveField();
}

void WaterSurface::Sample(const WaveField& waves, WaterSampleSet set, std::span<const Vector3> points,
                          std::span<Vector3> positions, std::span<Vector3> normals) {
    if (set == WaterSampleSet::Full) {
        waves.SurfacesAbove(points, positions, normals);
    } else {
        waves.SurfacePoints(points, positions, normals);
    }
}

void WaterSurface::Compute(Owner& owner) const {
    const std::size_t count = owner.points.size();
    // Sized before sampling, because the field fills only as many entries as its shortest span
    // holds.
    owner.positions.resize(count);
    owner.normals.resize(count);
    Sample(_waves, owner.set, owner.points, owner.positions, owner.normals);
}

double WaterSurface::SampleTime() {
    return Time::timeAsDouble() + static_cast<double>(Time::deltaTime());
}

void WaterSurface::ComputeSamples() {
    WaterSurface& surface = instance();
    // The shader draws this frame; the results are read during the next one.
    surface._waves.SetTime(Time::timeAsDouble());
    surface.PublishShaderValues();
    // Must follow the publishing: SetTime rewrites the phases that ShaderMotion hands to the
    // shader.
    surface._waves.SetTime(SampleTime());
    for (Owner& owner : surface._owners) {
        if (owner.registered) {
            surface.Compute(owner);
            // Lowered so that an owner silent next frame is skipped and its results stay.
            owner.registered = false;
        }
    }
}

void WaterSurface::PublishShaderValues() {
    // A nonzero first id means the names were already looked up. With maxWaves = 8, slot 0 holds
    // the count, 1 to 8 the shapes and 9 to 16 the motions.
    if (_shaderIds[0] == 0) {
        _shaderIds[0] = Shader::PropertyId("_WaveCount");
        for (int i = 0; i < WaveField::maxWaves; ++i) {
            _shaderIds[1 + i] = Shader::PropertyId("_WaveShape" + std::to_string(i));
            _shaderIds[1 + WaveField::maxWaves + i] = Shader::PropertyId("_WaveMotion" + std::to_string(i));
        }
    }
    Shader::SetGlobalFloat(_shaderIds[0], static_cast<float>(_waves.waveCount()));
    // Runs past waveCount on purpose: unused slots get amplitude 0, so waves of an earlier, larger
    // field do not linger in the shader.
    for (int i = 0; i < WaveField::maxWaves; ++i) {
        Shader::SetGlobalVector(_shaderIds[1 + i], _waves.ShaderShape(i));
        Shader::SetGlobalVector(_shaderIds[1 + WaveField::maxWaves + i], _waves.ShaderMotion(i));
    }
}

void WaterSurface::Step(FramePhase) {
    ComputeSamples();
}

} // namespace Engine
