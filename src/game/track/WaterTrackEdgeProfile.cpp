#include "game/track/WaterTrackEdgeProfile.h"

#include "engine/math/Scalar.h"
#include "engine/math/Trigonometry.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Appends the arc around (centreOut, centreUp) of `radius` from angle `from` to `to` (radians,
// measured from the outward direction towards up), leaving out its first point, which the
// outline already holds. The normals point away from the centre.
void AppendArc(std::vector<WaterTrackEdgePoint>& outline, float centreOut, float centreUp, float radius, float from,
               float to, int segments) {
    for (int i = 1; i <= segments; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        const Engine::Vector2 normal(Engine::Scalar::Cos(angle), Engine::Scalar::Sin(angle));
        outline.push_back({centreOut + radius * normal.x, centreUp + radius * normal.y, normal, 0.0f});
    }
}

void AppendLine(std::vector<WaterTrackEdgePoint>& outline, float out, float up, Engine::Vector2 normal) {
    outline.push_back({out, up, normal, 0.0f});
}

// Fills in `u`, the running length of the outline.
std::vector<WaterTrackEdgePoint> Measured(std::vector<WaterTrackEdgePoint> outline) {
    float u = 0.0f;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        u += Engine::Scalar::Hypot(outline[i].out - outline[i - 1].out, outline[i].up - outline[i - 1].up);
        outline[i].u = u;
    }
    return outline;
}

} // namespace

std::vector<WaterTrackEdgePoint> WaterTrackEdgeProfile::Wall(float height, float thickness) {
    const float radius = thickness * 0.5f;
    const float shoulder = std::max(height, thickness) - radius;
    const Engine::Vector2 inwards(-1.0f, 0.0f);
    const Engine::Vector2 outwards(1.0f, 0.0f);
    std::vector<WaterTrackEdgePoint> outline;
    AppendLine(outline, 0.0f, 0.0f, inwards);
    AppendLine(outline, 0.0f, shoulder, inwards);
    AppendArc(outline, radius, shoulder, radius, Engine::Scalar::PI, 0.0f, 2 * quarterTurnSegments);
    AppendLine(outline, thickness, -thickness, outwards);
    return Measured(std::move(outline));
}

std::vector<WaterTrackEdgePoint> WaterTrackEdgeProfile::Lip(float thickness) {
    const float rise = thickness * lipRise;
    const float crown = thickness - rise;
    std::vector<WaterTrackEdgePoint> outline;
    AppendLine(outline, 0.0f, 0.0f, Engine::Vector2(-1.0f, 0.0f));
    AppendArc(outline, rise, 0.0f, rise, Engine::Scalar::PI, Engine::Scalar::PI * 0.5f, quarterTurnSegments);
    AppendArc(outline, rise, rise - crown, crown, Engine::Scalar::PI * 0.5f, 0.0f, quarterTurnSegments);
    AppendLine(outline, thickness, -thickness, Engine::Vector2(1.0f, 0.0f));
    return Measured(std::move(outline));
}

} // namespace Game
