/*
 * Keeps a ring of recorded cross-sections and rebuilds a fixed-size strip mesh from them at every
 * update. OnCreate sizes the ring and the mesh; UpdateWake then writes or moves the head, drops
 * expired points, and has ConfigureVertices place the remaining ones. Passing no track skips the
 * writing, so the same call also lets a released ribbon age until it is finished. The points stay
 * in track coordinates while the vertices are world positions, which is why a shift of the world
 * has to be applied to the vertices here.
 */
#include "game/body/Wake.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldOrigin.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "game/track/TrackInfo.h"
#include "game/track/WaterTrack.h"
#include "utilities/MeshUtilities.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(Game::Wake, "Wake");

namespace Game {

namespace {
// The radius of the track queries that place the ribbon's edges: small, since only the surface
// point matters.
constexpr float edgeQueryRadius = 0.2f;
} // namespace

void Wake::Fields(Engine::FieldVisitor& visitor) {
    Script::Fields(visitor);
    visitor("_maxPoints", _maxPoints);
    visitor("_colorGradient", _colorGradient);
    visitor("_maxPointDistance", _maxPointDistance);
    visitor("_maxPointLifetime", _maxPointLifetime);
    visitor("_expansionSpeed", _expansionSpeed);
    visitor("_maxColorDistance", _maxColorDistance);
    visitor("_tailFadeTime", _tailFadeTime);
}

void Wake::OnCreate() {
    // The first fed frame writes a pair of points, so the ring needs two slots.
    if (_maxPoints < 2) {
        Engine::Log::Warning("Wake '" + sceneObject()->path() + "': _maxPoints below 2 raised to 2");
        _maxPoints = 2;
    }
    _points.assign(static_cast<size_t>(_maxPoints), WakePoint{});
    // Subscribed from creation to destruction rather than while enabled, so idle wakes are also
    // brought back to the origin after a shift.
    Engine::WorldOrigin::onShifted.Subscribe<&Wake::FollowWorldShift>(this);
    // One segment more than the ring holds, so a spare one remains even when it is full: 32 points
    // give 33 segments and 66 vertices.
    _meshSegments = _maxPoints + 1;
    _meshVerticesPerSegment = 2;
    const size_t vertexCount = static_cast<size_t>(_meshSegments * _meshVerticesPerSegment);
    _vertices.assign(vertexCount, Engine::Vector3(0.0f));
    _uvs.assign(vertexCount, Engine::Vector2(0.0f));
    _colors.assign(vertexCount, Engine::Color::white());

    _mesh.SetVertices(_vertices);
    _mesh.SetColors(_colors);
    _mesh.SetUVs(_uvs);
    // The triangles are set once; a shorter ribbon is made by moving vertices, not by changing
    // this list.
    _mesh.SetTriangles(Utilities::MeshUtilities::TriangulateMeshStrip(_meshSegments, _meshVerticesPerSegment));
    if (auto* filter = GetComponent<Engine::MeshFilter>()) {
        // The filter is given the address of the member mesh, so later vertex updates go to the
        // same object.
        filter->SetSharedMesh(&_mesh);
    }
}

void Wake::OnDestroy() {
    Engine::WorldOrigin::onShifted.Unsubscribe<&Wake::FollowWorldShift>(this);
}

void Wake::FollowWorldShift(const Engine::Vector3& shift) {
    // The existing vertices are moved instead of rebuilt from the points, so a ribbon that gets no
    // update this frame still follows.
    for (Engine::Vector3& vertex : _vertices) {
        vertex -= shift;
    }
    _mesh.SetVertices(_vertices);
    _mesh.RecalculateBounds();
    transform()->SetPosition(Engine::Vector3(0.0f));
}

void Wake::OnEnable() {
    ResetWakeVariables();
}

// Only the counters are cleared. Old slots and vertices keep their contents until the next fed
// update overwrites them.
void Wake::ResetWakeVariables() {
    _startPoint = 0;
    _pointCount = 0;
}

void Wake::WritePoint(int slot, WaterTrack* track, const Engine::Vector3& left, const Engine::Vector3& right,
                      const Engine::Vector2& tangent, float leftUV, float rightUV) {
    WakePoint& point = _points[static_cast<size_t>(slot)];
    point.track = track;
    point.originLeftPosition = left;
    point.originRightPosition = right;
    point.originTangent = tangent;
    point.leftUV = leftUV;
    point.rightUV = rightUV;
    point.creationTime = Engine::Time::time();
    // Kept only if both lookups succeed; otherwise ConfigureVertices queries the track for both
    // edges at every update.
    point.centreLinesKept = track != nullptr && tangent.y == 0.0f &&
                            track->CentreLineAt(left.z, point.leftCentreLine) &&
                            track->CentreLineAt(right.z, point.rightCentreLine);
}

void Wake::UpdateWake(WaterTrack* track, const Engine::Vector3& leftPosition, const Engine::Vector3& rightPosition,
                      const Engine::Vector2& tangent) {
    if (_points.empty()) {
        return; // not created yet
    }
    const float now = Engine::Time::time();
    if (track != nullptr) {
        // Also taken when every point but the head has expired, as happens when the tube moves too
        // little to add points within a lifetime. The ribbon then restarts with its lengths at 0.
        if (_pointCount < 2) {
            // A new ribbon starts as two identical points: one degenerate segment.
            _startPoint = _maxPoints - 2;
            WritePoint(_startPoint, track, leftPosition, rightPosition, tangent, 0.0f, 0.0f);
            WritePoint(_startPoint + 1, track, leftPosition, rightPosition, tangent, 0.0f, 0.0f);
            _pointCount = 2;
        } else {
            // The most recent fixed point, read before the head may move onto another slot.
            const WakePoint last = _points[static_cast<size_t>((_startPoint + 1) % _maxPoints)];
            // Movement of either end is enough, so the outer edge in a bend still gets its points.
            // Otherwise the head is rewritten in place with a fresh creation time and follows the
            // tube.
            if (ShouldAddPoint(leftPosition, last.originLeftPosition) ||
                ShouldAddPoint(rightPosition, last.originRightPosition)) {
                // The previous head stays behind as a fixed point; a full ring gives up its oldest.
                _startPoint = (_startPoint + _maxPoints - 1) % _maxPoints;
                // The head moves backwards through the slots. With 4 slots it starts at 2, with 3
                // behind it, then goes to 1 and 0; the next step wraps to 3, which holds the
                // oldest point, and the count stays at 4.
                _pointCount = std::min(_pointCount + 1, _maxPoints);
            }
            // Lengths build on the last fixed point: with 3.0 stored there and 0.4 moved since,
            // the head gets 3.4.
            WritePoint(_startPoint, track, leftPosition, rightPosition, tangent,
                       last.leftUV + Engine::Vec::Distance(leftPosition, last.originLeftPosition),
                       last.rightUV + Engine::Vec::Distance(rightPosition, last.originRightPosition));
        }
    }

    // Ages grow from the head to the tail, so counting the expired points drops exactly those.
    const int liveBefore = _pointCount;
    // Bounded by the count from before the loop, because the body lowers _pointCount.
    for (int i = 0; i < liveBefore; ++i) {
        if (now - point(i).creationTime > _maxPointLifetime) {
            --_pointCount;
        }
    }
    // The mesh keeps its last shape; finished() now tells the owner to put the wake away.
    if (_pointCount == 0) {
        return;
    }

    const WakePoint& origin = point(0);
    for (int i = 0; i < _pointCount; ++i) {
        ConfigureVertices(point(i), origin, i);
    }
    // The spare segments collapse onto the oldest live one, so the strip ends there.
    const size_t lastStart = static_cast<size_t>((_pointCount - 1) * _meshVerticesPerSegment);
    // With 3 live points, segments 3 and up copy segment 2, so their triangles have no area and do
    // not show.
    for (int k = _pointCount; k < _meshSegments; ++k) {
        for (int v = 0; v < _meshVerticesPerSegment; ++v) {
            const size_t to = static_cast<size_t>(k * _meshVerticesPerSegment + v);
            _vertices[to] = _vertices[lastStart + static_cast<size_t>(v)];
            _uvs[to] = _uvs[lastStart + static_cast<size_t>(v)];
            _colors[to] = _colors[lastStart + static_cast<size_t>(v)];
        }
    }
    _mesh.SetVertices(_vertices);
    _mesh.SetUVs(_uvs);
    _mesh.SetColors(_colors);
    _mesh.RecalculateBounds();
}

// Compares squared distances and leaves height out, so bobbing alone adds no points. At a limit of
// 0.5, a move of (0.3, 0.5) gives 0.34 > 0.25 and adds one.
bool Wake::ShouldAddPoint(const Engine::Vector3& currentPoint, const Engine::Vector3& lastAddedPoint) const {
    const Engine::Vector2 moved(currentPoint.x - lastAddedPoint.x, currentPoint.z - lastAddedPoint.z);
    return Engine::Vec::SqrMagnitude(moved) > _maxPointDistance * _maxPointDistance;
}

void Wake::ConfigureVertices(const WakePoint& point, const WakePoint& origin, int index) {
    const float age = Engine::Time::time() - point.creationTime;
    // Each end drifts by this much, so at speed 0.5 a point 1 s old is 1 unit wider in all.
    const float spread = age * _expansionSpeed;
    // Runs from 1 to 0 over the last _tailFadeTime seconds: with lifetime 2, fade 0.5 and age 1.8
    // it is 0.4. A fade time of 0 turns it off and avoids the division.
    const float tail = _tailFadeTime > 0.0f ? std::clamp((_maxPointLifetime - age) / _tailFadeTime, 0.0f, 1.0f) : 1.0f;
    const Engine::Vector2 left =
        Engine::Vector2(point.originLeftPosition.x, point.originLeftPosition.z) - point.originTangent * spread;
    const Engine::Vector2 right =
        Engine::Vector2(point.originRightPosition.x, point.originRightPosition.z) + point.originTangent * spread;

    TrackInfo leftInfo;
    TrackInfo rightInfo;
    if (point.centreLinesKept) {
        point.track->SurfaceAcross(point.leftCentreLine, left.x, leftInfo.position, leftInfo.rotation);
        point.track->SurfaceAcross(point.rightCentreLine, right.x, rightInfo.position, rightInfo.rotation);
    } else if (point.track != nullptr) {
        point.track->GetTrackInfo(left, edgeQueryRadius, leftInfo, false, Engine::Space::World);
        point.track->GetTrackInfo(right, edgeQueryRadius, rightInfo, false, Engine::Space::World);
    }
    const size_t even = static_cast<size_t>(index * _meshVerticesPerSegment);
    const size_t odd = even + 1;
    // The recorded height is applied along the surface's own up axis, so the edge keeps its offset
    // on banked or sloping track.
    _vertices[even] = rightInfo.position +
                      Engine::Quat::Rotate(rightInfo.rotation, Engine::Vector3(0.0f, point.originRightPosition.y, 0.0f));
    _uvs[even] = Engine::Vector2(-1.0f, point.leftUV);
    // Coloured by length behind the head: head 12, point 7 and a distance of 10 evaluate the
    // gradient at 0.5.
    _colors[even] = _colorGradient.Evaluate((origin.leftUV - point.leftUV) / _maxColorDistance);
    _colors[even].a *= tail;
    _vertices[odd] = leftInfo.position +
                     Engine::Quat::Rotate(leftInfo.rotation, Engine::Vector3(0.0f, point.originLeftPosition.y, 0.0f));
    _uvs[odd] = Engine::Vector2(1.0f, point.rightUV);
    _colors[odd] = _colorGradient.Evaluate((origin.rightUV - point.rightUV) / _maxColorDistance);
    _colors[odd].a *= tail;
}

} // namespace Game
