/*
 * Finds where the tube mesh cuts the water at each tube update, feeds the ends of that cut to a
 * wake and emits foam along it. The first enable builds the edge list, the buffers and the wakes;
 * from then on the tube's listener drives UpdateWakes. That call first works on the current wake,
 * taking or releasing one as the mesh meets or leaves the water, and then ages the fading wakes.
 * Each wake is in one place at a time: the idle stack, the fading list or _currentWake. Water
 * heights come from the points stored at the previous sampled update, so steps that read them must
 * run before they are replaced.
 */
#include "game/body/TubeWakeGenerator.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/Clone.h"
#include "engine/content/FieldVisitor.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/water/WaterSurface.h"
#include "game/UpdateOrders.h"
#include "game/sound/AudioManager.h"
#include "game/body/BodyTrackFrame.h"
#include "game/tube/PlayerCharacterTube.h"
#include "game/track/TrackInfo.h"
#include "game/body/TubeDisplacement.h"
#include "game/body/Wake.h"
#include "game/track/WaterUtils.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_set>

ENGINE_REGISTER_COMPONENT(Game::TubeWakeGenerator, "TubeWakeGenerator");

namespace Game {

using Engine::Quaternion;
using Engine::Vector3;
namespace Mat = Engine::Mat;
namespace Quat = Engine::Quat;
namespace Vec = Engine::Vec;

void TubeWakeGenerator::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_wakeTemplate", _wakeTemplate);
    visitor("_maxWakes", _maxWakes);
    visitor("_heightOffset", _heightOffset);
    visitor("_foamParticleSystem", _foamParticleSystem);
    visitor("_emissionRate", _emissionRate);
    visitor("_emissionRange", _emissionRange);
    visitor("_emissionStrength", _emissionStrength);
    visitor("_emissionRadiusRange", _emissionRadiusRange);
    visitor("_emissionRadiusStrength", _emissionRadiusStrength);
    visitor("_splashClips", _splashClips);
    visitor("_minimumSplashDelay", _minimumSplashDelay);
}

void TubeWakeGenerator::OnEnable() {
    // Only the first enable builds; later ones keep the edges, buffers and wakes and just listen
    // again.
    if (!_built) {
        Build();
    }
    // Without a tube nothing is registered, so the listener path can use _tube unchecked.
    if (_tube == nullptr) {
        return;
    }
    _tubeLink.Listen(*_tube);
    _tube->AddUpdateListener<&TubeWakeGenerator::UpdateWakes>(this, TubeListenerOrders::wakes);
}

void TubeWakeGenerator::OnDisable() {
    _tubeLink.Stop(*this);
}

void TubeWakeGenerator::Build() {
    // Set before the lookups, so a search that finds no tube is not repeated at the next enable.
    _built = true;
    _transform = transform();
    _tube = GetComponentInParent<PlayerCharacterTube>();
    _tubeDisplacement = GetComponent<TubeDisplacement>();
    // The same draws for the same program seed, so a seeded run splashes alike.
    _random.Seed(Engine::Application::current() != nullptr ? Engine::Application::current()->seed() ^ 0x57A5u : 0x57A5u);

    // Every distinct edge of the tube mesh once, as the first triangle that has it lists it. The
    // key keeps both indices whole, so meshes of any size list every edge.
    if (_tubeDisplacement != nullptr && _tubeDisplacement->mesh() != nullptr) {
        const std::vector<int>& triangles = _tubeDisplacement->mesh()->triangles();
        std::unordered_set<std::uint64_t> seen;
        seen.reserve(triangles.size());
        const auto add = [&](int p, int q) {
            // The larger index goes in the upper half, so both directions of an edge share a key:
            // (3, 7) and (7, 3) both give 7 above 3. Triangles 0 1 2 and 2 1 3 therefore list five
            // edges, not six.
            const std::uint64_t key = (static_cast<std::uint64_t>(std::max(p, q)) << 32) |
                                      static_cast<std::uint32_t>(std::min(p, q));
            if (seen.insert(key).second) {
                _vertexConnections.push_back({p, q});
            }
        };
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            add(triangles[i], triangles[i + 1]);
            add(triangles[i + 1], triangles[i + 2]);
            add(triangles[i + 2], triangles[i]);
        }
        // One entry per vertex, sized here once, so the work of each frame fills these buffers
        // without allocating.
        const size_t vertices = _tubeDisplacement->vertices().size();
        _sampleInputPoints.assign(vertices, Vector3(0.0f));
        _sampledPoints.assign(vertices, Vector3(0.0f));
        _waterHeights.assign(vertices, 0.0f);
        _waterNeeded.assign(vertices, 0);
        _neededPoints.assign(vertices, Vector3(0.0f));
        _neededPositions.assign(vertices, Vector3(0.0f));
        _neededNormals.assign(vertices, Vector3(0.0f));
        _neededIndices.assign(vertices, 0);
    }

    const int wakes = std::max(_maxWakes, 1);
    // Both lists have room for every wake, since a wake is in only one of them at a time; the
    // pushes elsewhere rely on this and do not check for space.
    _activeWakes.assign(static_cast<size_t>(wakes), nullptr);
    _inactiveWakes.assign(static_cast<size_t>(wakes), nullptr);
    _inactiveWakeCount = 0;
    for (int i = 0; i < wakes && _wakeTemplate != nullptr; ++i) {
        // A ribbon's vertices are world positions: its object stays at the world origin.
        Wake* wake = Engine::Clone(_wakeTemplate, nullptr, false);
        wake->sceneObject()->SetActive(false);
        wake->transform()->SetPositionAndRotation(Vector3(0.0f), Quat::Identity());
        _inactiveWakes[static_cast<size_t>(_inactiveWakeCount++)] = wake;
    }
    _activeWakeCount = 0;
    _currentWake = nullptr;
    // An edge gives at most one crossing per update, so one slot per edge is enough. This has to
    // come after the edge list is filled.
    _emissionPoints.assign(_vertexConnections.size(), EmissionPoint{});
}

void TubeWakeGenerator::UpdateWakes() {
    // Runs before the loop below, so a wake released in this call is already aged as a fading one
    // in the same update.
    UpdateCurrentWake(_tube->trackResult().track, _tube->trackInfo());

    // Compacts the list in place: kept never passes i, so no unread entry is overwritten, and the
    // survivors stay ordered from oldest to newest, which TakeWake relies on.
    int kept = 0;
    for (int i = 0; i < _activeWakeCount; ++i) {
        Wake* wake = _activeWakes[static_cast<size_t>(i)];
        wake->UpdateWake(nullptr, Vector3(0.0f), Vector3(0.0f), Engine::Vector2(1.0f, 0.0f));
        if (wake->finished()) {
            wake->sceneObject()->SetActive(false);
            _inactiveWakes[static_cast<size_t>(_inactiveWakeCount++)] = wake;
        } else {
            _activeWakes[static_cast<size_t>(kept++)] = wake;
        }
    }
    _activeWakeCount = kept;
}

void TubeWakeGenerator::UpdateCurrentWake(WaterTrack* track, const TrackInfo& trackInfo) {
    _emissionPointCount = 0;
    _totalEmissionWeight = 0.0f;
    // Leaves the current wake as it is, neither fed nor released, and keeps the stored sample
    // points. The emission counters are already cleared, so no old foam points remain.
    if (track == nullptr || Engine::Scalar::Approximately(_tube->velocity().z, 0.0f) || _tubeDisplacement == nullptr) {
        return;
    }

    // The mesh in track coordinates, lowered by _heightOffset.
    const BodyTrackFrame frame = BodyTrackFrame::At(trackInfo, *_transform, _heightOffset);
    const Engine::Matrix4& toTrack = frame.toTrack;
    const std::vector<Vector3>& vertices = _tubeDisplacement->vertices();
    for (size_t i = 0; i < vertices.size() && i < _sampleInputPoints.size(); ++i) {
        _sampleInputPoints[i] = Mat::MultiplyPoint3x4(toTrack, vertices[i]);
    }
    // Must come before the copy below, because it reads the points and waves stored by the
    // previous sampled update.
    FindWaterHeights();
    // This frame's points, sampled (where needed) in the next frame at the time the water phase
    // samples them for.
    std::copy(_sampleInputPoints.begin(), _sampleInputPoints.end(), _sampledPoints.begin());
    _sampledWaves = Engine::WaterSurface::waves();
    _sampledWaves.SetTime(Engine::WaterSurface::SampleTime());
    _hasSampledPoints = true;

    // The track's forward direction turned into the mesh's own space, where the normals it is
    // compared with in RecordEmissionPoint are kept.
    const Vector3 forward = Quat::Inverse(frame.relative) * Vector3(0.0f, 0.0f, 1.0f);
    const float flattening = WaterUtils::GetWaterInterpolation(trackInfo.rotation * Vector3(0.0f, 0.0f, 1.0f));
    bool crossed = false;
    Vector3 left(0.0f);
    Vector3 right(0.0f);
    for (const VertexConnection& edge : _vertexConnections) {
        const size_t p = static_cast<size_t>(edge.vertexIndex0);
        const size_t q = static_cast<size_t>(edge.vertexIndex1);
        // Signed heights of the two ends above the water: negative is under, zero counts as above.
        const float ep = _sampleInputPoints[p].y - WaterUtils::GetWaterOffset(_waterHeights[p], flattening);
        const float eq = _sampleInputPoints[q].y - WaterUtils::GetWaterOffset(_waterHeights[q], flattening);
        if ((ep < 0.0f) == (eq < 0.0f)) {
            continue; // both under, or both at or above the water
        }
        // The fraction of the way from p to q at which the signed height reaches zero: with ep =
        // -0.1 and eq = 0.3, t is 0.1 / 0.4 = 0.25. The test above ensures the two differ in sign,
        // so the divisor is not zero.
        const float t = -ep / (eq - ep);
        const Vector3 crossing = Vec::LerpUnclamped(_sampleInputPoints[p], _sampleInputPoints[q], t);
        // The first crossing sets both ends, so left.x never exceeds right.x and one crossing can
        // only move one of them afterwards. A single crossing leaves both ends on the same point.
        if (!crossed) {
            left = right = crossing;
            crossed = true;
        } else if (crossing.x < left.x) {
            left = crossing;
        } else if (crossing.x > right.x) {
            right = crossing;
        }
        RecordEmissionPoint(static_cast<int>(p), static_cast<int>(q), t, forward);
    }

    // Clear of the water: the wake joins the end of the fading list as its newest entry, and the
    // next contact will take another.
    if (!crossed) {
        if (_currentWake != nullptr) {
            _activeWakes[static_cast<size_t>(_activeWakeCount++)] = _currentWake;
            _currentWake = nullptr;
        }
        return;
    }
    if (_currentWake == nullptr) {
        TakeWake();
    }
    // Still null when there is no wake template; the foam below does not depend on a wake.
    if (_currentWake != nullptr) {
        // The purely lateral tangent makes the ribbon widen sideways, and lets the wake keep the
        // centre lines it looks up.
        _currentWake->UpdateWake(track, left, right, Engine::Vector2(1.0f, 0.0f));
    }
    EmitFoam();
}

void TubeWakeGenerator::FindWaterHeights() {
    if (!_hasSampledPoints) {
        std::fill(_waterHeights.begin(), _waterHeights.end(), 0.0f); // no samples yet: still water
        return;
    }
    // A vertex further from the still water than any wave reaches is above or below the water
    // whatever its height there (the flattening only ever lowers the waves): an edge between two
    // such vertices on the same side needs neither height.
    const float reach = _sampledWaves.greatestHeight();
    // 1 is above every wave, -1 below, 0 within reach. With a reach of 0.5, heights 0.8 and 0.9
    // share side 1 and their edge is skipped, while 0.8 and -0.8 differ and both ends are sampled.
    const auto side = [&](size_t i) {
        const float y = _sampleInputPoints[i].y;
        return y > reach ? 1 : (y < -reach ? -1 : 0);
    };
    std::fill(_waterNeeded.begin(), _waterNeeded.end(), 0);
    for (const VertexConnection& edge : _vertexConnections) {
        const size_t p = static_cast<size_t>(edge.vertexIndex0);
        const size_t q = static_cast<size_t>(edge.vertexIndex1);
        const int sideP = side(p);
        if (sideP != 0 && sideP == side(q)) {
            continue;
        }
        // Marked per vertex rather than per edge, so a vertex shared by several edges is sampled
        // once.
        _waterNeeded[p] = 1;
        _waterNeeded[q] = 1;
    }
    // Packs the marked vertices to the front for one batch: flags 0 1 0 1 give indices 1 and 3,
    // and needed is 2.
    size_t needed = 0;
    for (size_t i = 0; i < _waterNeeded.size(); ++i) {
        if (_waterNeeded[i] != 0) {
            _neededIndices[needed] = static_cast<int>(i);
            _neededPoints[needed++] = _sampledPoints[i];
        }
    }
    // Each point's answer is its own (the sampling works point by point, four abreast), so a
    // few points give exactly what sampling them all would.
    Engine::WaterSurface::Sample(_sampledWaves, Engine::WaterSampleSet::Full,
                                 std::span<const Vector3>(_neededPoints.data(), needed),
                                 std::span<Vector3>(_neededPositions.data(), needed),
                                 std::span<Vector3>(_neededNormals.data(), needed));
    // Puts the batch results back at their vertices. Vertices left out keep the height they had
    // before.
    for (size_t k = 0; k < needed; ++k) {
        _waterHeights[static_cast<size_t>(_neededIndices[k])] = _neededPositions[k].y;
    }
}

void TubeWakeGenerator::TakeWake() {
    if (_inactiveWakeCount > 0) {
        // Idle wakes have an empty ring, being either new or returned once finished. The wake cut
        // short in the next branch still has live points, hence its explicit reset.
        _currentWake = _inactiveWakes[static_cast<size_t>(--_inactiveWakeCount)];
        _currentWake->sceneObject()->SetActive(true);
    } else if (_activeWakeCount > 0) {
        // Every wake is busy: the oldest fading one is cut short.
        _currentWake = _activeWakes[0];
        _currentWake->ResetWakeVariables();
        // Closes the gap at the front by shifting the rest down, which keeps the oldest first.
        std::copy(_activeWakes.begin() + 1, _activeWakes.begin() + _activeWakeCount, _activeWakes.begin());
        --_activeWakeCount;
    } else {
        return;
    }
    const float now = Engine::Time::time();
    // Limits only the sound, not the wake: with a delay of 0.5, a splash at 10.0 silences contacts
    // up to and including 10.5.
    if (now > _nextSplashTime && !_splashClips.empty()) {
        Engine::AudioClip* clip = _splashClips[static_cast<size_t>(_random.Range(0, static_cast<int>(_splashClips.size())))];
        AudioManager::Play(clip, _random.Range(0.8f, 1.2f));
        _nextSplashTime = now + _minimumSplashDelay;
    }
}

void TubeWakeGenerator::RecordEmissionPoint(int p, int q, float t, const Vector3& forward) {
    const auto& normals = _tubeDisplacement->normals();
    const auto& vertices = _tubeDisplacement->vertices();
    // The fraction found in track coordinates holds in mesh space too, since the matrix between
    // them preserves ratios along a line.
    const Vector3 normal = Vec::LerpUnclamped(normals[static_cast<size_t>(p)], normals[static_cast<size_t>(q)], t);
    const Vector3 position = Vec::LerpUnclamped(vertices[static_cast<size_t>(p)], vertices[static_cast<size_t>(q)], t);
    const float facing = Vec::Dot(normal, forward);
    const float distance = Vec::Magnitude(position);
    // The facing limits are inclusive, the radius limits exclusive. The radius is measured from
    // the mesh's own origin.
    if (facing < _emissionRange.min || facing > _emissionRange.max || distance <= _emissionRadiusRange.min ||
        distance >= _emissionRadiusRange.max || _emissionPointCount >= static_cast<int>(_emissionPoints.size())) {
        return;
    }
    // Each range position is mapped onto its strength range and the two are multiplied. Facing 0
    // in -1..1 is halfway, giving 2 from strengths 1..3; distance 5 in 0..10 gives 0.5 from
    // strengths 0..1; the weight is 1.
    const float weight = _emissionStrength.Lerp(_emissionRange.InverseLerp(facing)) *
                         _emissionRadiusStrength.Lerp(_emissionRadiusRange.InverseLerp(distance));
    _emissionPoints[static_cast<size_t>(_emissionPointCount++)] = {position, normal, weight};
    _totalEmissionWeight += weight;
}

void TubeWakeGenerator::EmitFoam() {
    if (_foamParticleSystem == nullptr || _emissionRate <= 0.0f || _emissionPointCount == 0) {
        return;
    }
    const float now = Engine::Time::time();
    const float interval = 1.0f / _emissionRate;
    // Catch up after a gap without a burst: at most a frame's worth of particles.
    _nextEmissionTime = std::max(_nextEmissionTime, now - Engine::Time::deltaTime());
    // The due time carries over between frames, so rates below the frame rate hold as well. At
    // rate 50 after a long gap, a 0.05 s frame emits for -0.05, -0.03 and -0.01 relative to now,
    // and the next is due at +0.01.
    while (_nextEmissionTime <= now) {
        const EmissionPoint point = GetRandomEmissionPoint(_emissionPointCount, _totalEmissionWeight);
        Engine::Transform* foam = _foamParticleSystem->transform();
        // The system's object is moved before each single emission, so every particle gets its own
        // drawn point and direction.
        foam->SetPositionAndRotation(_transform->TransformPoint(point.position),
                                     Quat::LookRotation(_transform->TransformDirection(point.normal)));
        _foamParticleSystem->Emit(1);
        _nextEmissionTime += interval;
    }
}

TubeWakeGenerator::EmissionPoint TubeWakeGenerator::GetRandomEmissionPoint(int emissionPointCount,
                                                                           float totalEmissionWeight) {
    // Walks the weights until the draw is used up: with weights 1, 3, 1 and a draw of 2, the first
    // leaves 1 and the second takes it below zero, so the second is chosen.
    float r = _random.Range(0.0f, totalEmissionWeight);
    for (int i = 0; i < emissionPointCount; ++i) {
        r -= _emissionPoints[static_cast<size_t>(i)].weight;
        if (r <= 0.0f) {
            return _emissionPoints[static_cast<size_t>(i)];
        }
    }
    // Reached when rounding leaves a small remainder after the last weight.
    return _emissionPoints[static_cast<size_t>(std::max(emissionPointCount - 1, 0))];
}

} // namespace Game
