#pragma once

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"
#include "game/track/WaterTrack.h"

#include <vector>

namespace Game {

// One ribbon of foam behind the tube. Its owner feeds it the two ends of the tube's water line
// once a frame (in track coordinates: x lateral, y height above the surface, z distance along the
// track); the wake keeps a ring of cross-sections, lets each one widen as it ages, drops the ones
// that are too old and rebuilds a strip through them. Points are turned into world positions on
// the piece they were recorded on every frame, so the ribbon bends with the track; its object
// therefore stays at the world origin, unrotated and unscaled.
//
// The strip's even vertex of each segment is the right edge, the odd one the left edge; u is -1
// on the right edge and +1 on the left, v the length along the edge, and the vertex colour fades
// along the ribbon by `_colorGradient`. With `_tailFadeTime` the alpha also falls to nothing over
// a point's last seconds of life, so the ribbon's tail melts away instead of ending in a hard edge
// as its oldest point expires.
class Wake : public Engine::Script {
public:
    struct WakePoint {
        WaterTrack* track = nullptr;
        Engine::Vector3 originLeftPosition{0.0f};
        Engine::Vector3 originRightPosition{0.0f};
        // The direction in the track plane (lateral, along) in which the right end drifts; the
        // left end drifts the opposite way.
        Engine::Vector2 originTangent{1.0f, 0.0f};
        float leftUV = 0.0f;
        float rightUV = 0.0f;
        float creationTime = 0.0f;
        // With an along-track tangent of 0 each end keeps its track distance as it drifts, so the
        // centre lines its queries find are looked up once, when the point is written.
        bool centreLinesKept = false;
        WaterTrack::CentreLine leftCentreLine;
        WaterTrack::CentreLine rightCentreLine;
    };

    // Called once a frame: with the current track and water-line ends for the wake being fed,
    // with no track (zero positions, tangent (1, 0)) for a wake that only fades out.
    void UpdateWake(WaterTrack* track, const Engine::Vector3& leftPosition, const Engine::Vector3& rightPosition,
                    const Engine::Vector2& tangent);
    // Empties the ring, for a wake taken over for a new run of points.
    void ResetWakeVariables();
    // The world moved by -shift (the object with it): the ribbon, written in world positions,
    // follows and the object goes back to the origin.
    void FollowWorldShift(const Engine::Vector3& shift);
    bool finished() const { return _pointCount == 0; }

    int pointCount() const { return _pointCount; }
    // The live point `age` steps behind the head (0 = the head).
    const WakePoint& point(int age) const { return _points[(_startPoint + age) % _maxPoints]; }
    const Engine::Mesh& mesh() const { return _mesh; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool ShouldAddPoint(const Engine::Vector3& currentPoint, const Engine::Vector3& lastAddedPoint) const;
    void ConfigureVertices(const WakePoint& point, const WakePoint& origin, int index);
    void WritePoint(int slot, WaterTrack* track, const Engine::Vector3& left, const Engine::Vector3& right,
                    const Engine::Vector2& tangent, float leftUV, float rightUV);

    int _maxPoints = 32;
    Engine::Gradient _colorGradient;
    float _maxPointDistance = 0.5f;
    float _maxPointLifetime = 2.0f;
    float _expansionSpeed = 0.5f;
    float _maxColorDistance = 10.0f;
    float _tailFadeTime = 0.0f;

    std::vector<WakePoint> _points;
    int _startPoint = 0;
    int _pointCount = 0;
    Engine::Mesh _mesh;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector2> _uvs;
    std::vector<Engine::Color> _colors;
    int _meshSegments = 0;
    int _meshVerticesPerSegment = 2;
};

} // namespace Game
