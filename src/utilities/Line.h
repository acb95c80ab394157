#pragma once

#include "engine/math/Vector.h"

namespace Utilities {

// Operations on the 3D segment from lineStart to lineEnd.
class Line {
public:
    // Where along the segment (0 at lineStart, 1 at lineEnd) the point projects, clamped to [0, 1].
    // A zero-length segment answers 0.
    static float GetClosestNormalizedDistance(const Engine::Vector3& lineStart,
                                              const Engine::Vector3& lineEnd, const Engine::Vector3& point);
    // The projection of point onto the segment's line, clamped per component to the segment's
    // bounding box, so that beyond either end it gives that end. A zero-length segment answers
    // lineStart.
    static Engine::Vector3 GetClosestPoint(const Engine::Vector3& lineStart, const Engine::Vector3& lineEnd,
                                           const Engine::Vector3& point);
};

} // namespace Utilities
