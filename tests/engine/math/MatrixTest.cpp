/*
 * Checks the building, inverting and decomposing of transform matrices, and the perspective
 * projection, by sending known points through them or comparing them element by element.
 * Transforms act on column vectors, so in a product the rightmost factor applies first. Rotation
 * extraction is tried on single transforms, on a parent and child product and on an inverse.
 */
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
    const Matrix4 m =
        Mat::TRS({10.0f, 0.0f, 0.0f}, Quat::AngleAxis(90.0f, Vectors::up), {2.0f, 3.0f, 4.0f});
    // (0, 0, 1) scales to (0, 0, 4), yaws to (4, 0, 0), moves to (14, 0, 0).
    ExpectNear(Mat::MultiplyPoint3x4(m, Vectors::forward), {14.0f, 0.0f, 0.0f});
    // Up scales to (0, 3, 0), the yaw about up leaves it there, and the translation adds 10 to x.
    ExpectNear(Mat::MultiplyPoint(m, Vectors::up), {10.0f, 3.0f, 0.0f});
    // A vector is a direction, so the translation is left out: (4, 0, 0) where the point gave (14,
    // 0, 0).
    ExpectNear(Mat::MultiplyVector(m, Vectors::forward), {4.0f, 0.0f, 0.0f});
    const Matrix4 composed = Mat::Translate({10.0f, 0.0f, 0.0f}) *
                               Mat::Rotate(Quat::AngleAxis(90.0f, Vectors::up)) *
                               Mat::Scale({2.0f, 3.0f, 4.0f});
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // The first index is the column and the second the row.
            EXPECT_NEAR(m[c][r], composed[c][r], 1e-5f);
        }
    }
}

TEST(Matrix, TrsThenInverseIsIdentity) {
    const Matrix4 m = Mat::TRS({1.0f, -2.0f, 3.0f}, Quat::Euler(10.0f, 20.0f, 30.0f), {2.0f, 0.5f, 1.5f});
    const Matrix4 product = m * Mat::Inverse(m);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(product[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
        }
    }
    const Vector3 p(4.0f, 5.0f, -6.0f);
    ExpectNear(Mat::MultiplyPoint3x4(Mat::Inverse(m), Mat::MultiplyPoint3x4(m, p)), p);
}

TEST(Matrix, TheRotationOfATransformIgnoresItsScaleAndTranslation) {
    const Quaternion rotations[] = {Quat::Identity(), Quat::Euler(10.0f, 20.0f, 30.0f),
                                    Quat::Euler(-90.0f, 0.0f, 0.0f), Quat::Euler(170.0f, -45.0f, 200.0f)};
    // The last scale stretches one axis 4000 times as much as another, so any scale left in the
    // result would show up as a wrong angle.
    const Vector3 scales[] = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 3.0f}, {0.01f, 40.0f, 0.2f}};
    for (const Quaternion& rotation : rotations) {
        for (const Vector3& scale : scales) {
            const Quaternion found = Mat::ExtractRotation(Mat::TRS({3.0f, -1.0f, 7.0f}, rotation, scale));
            EXPECT_LT(Quat::Angle(found, rotation), 0.01f) << scale.x << " " << scale.y << " " << scale.z;
            // The dot product with itself is the squared length, so this asks for a unit
            // quaternion.
            EXPECT_NEAR(Quat::Dot(found, found), 1.0f, 1e-5f);
        }
    }
    // Through a product, as a chain of transforms gives it.
    const Quaternion a = Quat::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion b = Quat::Euler(30.0f, 0.0f, 0.0f);
    // The parent's scale is uniform, so it commutes with b and the product is a * b followed on
    // the right by scale alone. An uneven parent scale would add shear, and a * b would no longer
    // be the plain answer.
    const Matrix4 chain = Mat::TRS({1.0f, 0.0f, 0.0f}, a, {2.0f, 2.0f, 2.0f}) *
                            Mat::TRS({0.0f, 1.0f, 0.0f}, b, {1.0f, 3.0f, 0.5f});
    EXPECT_LT(Quat::Angle(Mat::ExtractRotation(chain), a * b), 0.01f);
    // An inverse is a rotation too where the scale is uniform.
    const Matrix4 uniform = Mat::TRS({1.0f, 2.0f, 3.0f}, a * b, {0.5f, 0.5f, 0.5f});
    // Inverting reverses the order, putting the scale after the rotation. A uniform 0.5 just
    // becomes 2 and commutes, leaving the inverse rotation exact.
    EXPECT_LT(Quat::Angle(Mat::ExtractRotation(Mat::Inverse(uniform)), Quat::Inverse(a * b)), 0.01f);
}

TEST(Matrix, PerspectiveMapsTheFrustumToClipSpace) {
    // 90 degrees vertical, aspect 2, near 1, far 3.
    const Matrix4 p = Mat::Perspective(90.0f, 2.0f, 1.0f, 3.0f);
    // The view looks along +z and w is the depth. With near 1 and far 3, clip z is 2 * depth - 3,
    // so the near plane gives -1 / 1 = -1, the far plane 3 / 3 = 1, and depth 2 gives 1 / 2 = 0.5.
    ExpectNear(Mat::MultiplyPoint(p, {0.0f, 0.0f, 1.0f}), {0.0f, 0.0f, -1.0f});
    ExpectNear(Mat::MultiplyPoint(p, {0.0f, 0.0f, 3.0f}), {0.0f, 0.0f, 1.0f});
    // At depth 2 the frustum's top edge is y = 2 and its right edge x = 4.
    ExpectNear(Mat::MultiplyPoint(p, {4.0f, 2.0f, 2.0f}), {1.0f, 1.0f, 0.5f});
    // Half of each edge on the opposite side lands at -0.5, so the mapping is symmetric about the
    // axis.
    ExpectNear(Mat::MultiplyPoint(p, {-2.0f, -1.0f, 2.0f}), {-0.5f, -0.5f, 0.5f});
    // The affine form drops the division by depth.
    ExpectNear(Mat::MultiplyPoint3x4(p, {4.0f, 2.0f, 2.0f}), {2.0f, 2.0f, 1.0f});
}

} // namespace
