#include "utilities/Line.h"

#include "engine/math/Scalar.h"
#include "utilities/Vector3Extensions.h"

namespace Utilities {

namespace {

// The unclamped projection parameter. For a zero-length segment every parameter names the same
// point; 0 is chosen so that the answer is lineStart instead of the NaN of 0 / 0.
float ProjectionParameter(const Engine::Vector3& lineStart, const Engine::Vector3& lineEnd,
                          const Engine::Vector3& point) {
    const Engine::Vector3 direction = lineEnd - lineStart;
    const float squaredLength = Engine::Vec::SqrMagnitude(direction);
    if (squaredLength == 0.0f) {
        return 0.0f;
    }
    return Engine::Vec::Dot(direction, point - lineStart) / squaredLength;
}

} // namespace

float Line::GetClosestNormalizedDistance(const Engine::Vector3& lineStart, const Engine::Vector3& lineEnd,
                                         const Engine::Vector3& point) {
    return Engine::Scalar::Clamp(ProjectionParameter(lineStart, lineEnd, point), 0.0f, 1.0f);
}

Engine::Vector3 Line::GetClosestPoint(const Engine::Vector3& lineStart, const Engine::Vector3& lineEnd,
                                      const Engine::Vector3& point) {
    const float t = ProjectionParameter(lineStart, lineEnd, point);
    const Engine::Vector3 onLine = lineStart + (lineEnd - lineStart) * t;
    return Vector3Extensions::Clamp(onLine, Vector3Extensions::Min(lineStart, lineEnd),
                                    Vector3Extensions::Max(lineStart, lineEnd));
}

} // namespace Utilities
