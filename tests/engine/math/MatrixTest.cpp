#include "engine/math/Matrix.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Matrix, TrsScalesThenRotatesThenTranslates) {
    const Matrix4x4 m =
        Mat::TRS({10.0f, 0.0f, 0.0f}, Quat::AngleAxis(90.0f, Vectors::up), {2.0f, 3.0f, 4.0f});
    // (0, 0, 1) scales to (0, 0, 4), yaws to (4, 0, 0), moves to (14, 0, 0).
    ExpectNear(Mat::MultiplyPoint3x4(m, Vectors::forward), {14.0f, 0.0f, 0.0f});
    ExpectNear(Mat::MultiplyPoint(m, Vectors::up), {10.0f, 3.0f, 0.0f});
    ExpectNear(Mat::MultiplyVector(m, Vectors::forward), {4.0f, 0.0f, 0.0f});
    const Matrix4x4 composed = Mat::Translate({10.0f, 0.0f, 0.0f}) *
                               Mat::Rotate(Quat::AngleAxis(90.0f, Vectors::up)) *
                               Mat::Scale({2.0f, 3.0f, 4.0f});
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(m[c][r], composed[c][r], 1e-5f);
        }
    }
}

TEST(Matrix, TrsThenInverseIsIdentity) {
    const Matrix4x4 m = Mat::TRS({1.0f, -2.0f, 3.0f}, Quat::Euler(10.0f, 20.0f, 30.0f), {2.0f, 0.5f, 1.5f});
    const Matrix4x4 product = m * Mat::Inverse(m);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(product[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
        }
    }
    const Vector3 p(4.0f, 5.0f, -6.0f);
    ExpectNear(Mat::MultiplyPoint3x4(Mat::Inverse(m), Mat::MultiplyPoint3x4(m, p)), p);
}

TEST(Matrix, PerspectiveMapsTheFrustumToClipSpace) {
    // 90 degrees vertical, aspect 2, near 1, far 3.
    const Matrix4x4 p = Mat::Perspective(90.0f, 2.0f, 1.0f, 3.0f);
    ExpectNear(Mat::MultiplyPoint(p, {0.0f, 0.0f, 1.0f}), {0.0f, 0.0f, -1.0f});
    ExpectNear(Mat::MultiplyPoint(p, {0.0f, 0.0f, 3.0f}), {0.0f, 0.0f, 1.0f});
    // At depth 2 the frustum's top edge is y = 2 and its right edge x = 4.
    ExpectNear(Mat::MultiplyPoint(p, {4.0f, 2.0f, 2.0f}), {1.0f, 1.0f, 0.5f});
    ExpectNear(Mat::MultiplyPoint(p, {-2.0f, -1.0f, 2.0f}), {-0.5f, -0.5f, 0.5f});
    // The affine form drops the division by depth.
    ExpectNear(Mat::MultiplyPoint3x4(p, {4.0f, 2.0f, 2.0f}), {2.0f, 2.0f, 1.0f});
}

} // namespace
