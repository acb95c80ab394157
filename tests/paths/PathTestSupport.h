#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "paths/ArcSplinePath.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace PathTesting {

using Engine::Quaternion;
using Engine::Vector3;
using Paths::ArcSplinePath;
using Paths::ArcSplinePathPoint;

// A path on no object: its queries need none.
inline std::unique_ptr<ArcSplinePath> MakePath(std::vector<ArcSplinePathPoint> points) {
    auto path = std::make_unique<ArcSplinePath>();
    path->SetPoints(std::move(points));
    path->Rebuild();
    return path;
}

// Authored shapes that every query has to handle.
struct Shape {
    std::string name;
    std::vector<ArcSplinePathPoint> points;
};

inline std::ostream& operator<<(std::ostream& out, const Shape& shape) {
    return out << shape.name;
}

inline std::vector<Shape> Shapes() {
    return {
        {"Straight", {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 1}, {0, 0, 0}}}},
        {"QuarterTurn", {{{0, 0, 0}, {0, 0, 0}}, {{1, 0, 1}, {0, 90, 0}}}},
        {"SideBySide", {{{0, 0, 0}, {0, 0, 0}}, {{2, 0, 0}, {0, 0, 0}}}},
        // Side by side again, but the tangents of a 90 degree yaw are off their axis by rounding, so
        // the points are not exactly abreast: first slightly ahead, then slightly behind.
        {"SideBySideFacingRight", {{{0, 0, 0}, {0, 90, 0}}, {{0, 0, 2}, {0, 90, 0}}}},
        {"SideBySideFacingRightMirrored", {{{0, 0, 0}, {0, 90, 0}}, {{0, 0, -2}, {0, 90, 0}}}},
        {"UTurn", {{{0, 0, 0}, {0, 0, 0}}, {{3, 0, 0}, {0, 180, 0}}}},
        {"BankedDescent",
         {{{0, 0, 0}, {10, 0, 0}},
          {{2, -1, 6}, {15, 30, 25}},
          {{6, -3, 9}, {5, 80, -20}},
          {{9, -4, 14}, {0, 20, 0}}}},
        {"BehindSameHeading", {{{0, 0, 0}, {0, 0, 0}}, {{1, 0, -1}, {0, 0, 0}}}},
        {"StraightDown", {{{0, 0, 0}, {90, 0, 0}}, {{0, -2, 0}, {90, 0, 0}}}},
    };
}

inline Shape ShapeNamed(const std::string& name) {
    for (Shape& shape : Shapes()) {
        if (shape.name == name) {
            return shape;
        }
    }
    ADD_FAILURE() << "no shape " << name;
    return {};
}

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two orientations agree when they carry the forward and up axes to the same directions.
inline void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float tolerance) {
    ExpectNear(actual * Engine::Vectors::forward, expected * Engine::Vectors::forward, tolerance);
    ExpectNear(actual * Engine::Vectors::up, expected * Engine::Vectors::up, tolerance);
}

// Path distance at which authored point `index` lies.
inline float DistanceAtPoint(const ArcSplinePath& path, int index) {
    float distance = 0.0f;
    for (int i = 0; i < 2 * index; ++i) {
        distance += path.segments()[static_cast<std::size_t>(i)].arcLength();
    }
    return distance;
}

} // namespace PathTesting
