/*
 * Decides whether two world shapes touch or overlap, and measures the squared distances this rests
 * on. Overlap chooses by kind: two boxes take the separating-axis test, a sphere or capsule
 * against a box compares its center's or segment's distance with its radius, and the remaining
 * pairs compare with the sum of both radii. Distances stay squared throughout, so no square root
 * is needed. The functions share no state; boxes are measured in their own frame, which relies on
 * unit axes at right angles to each other.
 */
#include "engine/physics/Intersection.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine::Intersection {
namespace {

// Mostly compared with squared lengths, where it makes a segment shorter than about 1e-6 count as
// a point and keeps the divisions away from zero. SqrDistanceSegmentBox compares it with a plain
// coordinate difference.
constexpr float degenerate = 1e-12f;

float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

// The box-local coordinates of a world point.
Vector3 ToBoxLocal(const Vector3& p, const ColliderShape& box) {
    const Vector3 offset = p - box.center;
    return Vector3(glm::dot(offset, box.axes[0]), glm::dot(offset, box.axes[1]),
                   glm::dot(offset, box.axes[2]));
}

// Sums the squared distance past the box face on each axis; an axis within the slab adds nothing,
// so a point inside gives exactly 0. With extents (1, 1, 1), the local point (3, -2, 0.5) gives 4
// + 1 + 0 = 5.
float SqrOutside(const Vector3& local, const Vector3& extents) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::fabs(local[i]) - extents[i];
        if (excess > 0.0f) {
            sum += excess * excess;
        }
    }
    return sum;
}

// The intervals are closed, so boxes sharing only a face still pass; a gap on a single axis is
// enough to fail.
bool Intervals(const Vector3& aMin, const Vector3& aMax, const Vector3& bMin, const Vector3& bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.z <= bMax.z &&
           bMin.z <= aMax.z;
}

bool SweptSphereBox(const ColliderShape& swept, const ColliderShape& box) {
    const float sqr = swept.kind == ColliderShapeKind::Sphere
                          ? SqrDistancePointBox(swept.center, box)
                          : SqrDistanceSegmentBox(swept.point0, swept.point1, box);
    return sqr <= swept.radius * swept.radius;
}

} // namespace

Vector3 ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float length = glm::dot(ab, ab);
    if (length <= degenerate) {
        return a;
    }
    // `length` is already squared, so the quotient is the fraction along the segment. For a = (0,
    // 0, 0), b = (4, 0, 0) and p = (6, 1, 0) it is 24 / 16 = 1.5, clamped to 1, which gives b.
    return a + ab * Clamp01(glm::dot(p - a, ab) / length);
}

float SqrDistancePointSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 offset = p - ClosestPointOnSegment(p, a, b);
    return glm::dot(offset, offset);
}

float SqrDistanceSegmentSegment(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1) {
    const Vector3 d1 = p1 - p0;
    const Vector3 d2 = q1 - q0;
    const Vector3 r = p0 - q0;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= degenerate && e <= degenerate) {
        return glm::dot(r, r);
    }
    if (a <= degenerate) {
        // The first segment is a point, so s stays 0 and t is the projection of p0 onto the
        // second.
        t = Clamp01(f / e);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= degenerate) {
            s = Clamp01(-c / a);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            // Parallel segments: any s works; 0 is then corrected through t.
            s = denominator > 0.0f ? Clamp01((b * f - c * e) / denominator) : 0.0f;
            t = (b * s + f) / e;
            // Pinning t to an end makes the earlier s wrong, so s is solved again for that end
            // point. With p = (0, 0, 0)-(4, 0, 0) and q = (3, 1, 0)-(5, 3, 0), s = 0.5 gives t =
            // -0.5; t becomes 0 and s 0.75, for a squared distance of 1. Keeping s = 0.5 would
            // give 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    const Vector3 gap = (p0 + d1 * s) - (q0 + d2 * t);
    return glm::dot(gap, gap);
}

float SqrDistancePointBox(const Vector3& p, const ColliderShape& box) {
    return SqrOutside(ToBoxLocal(p, box), box.extents);
}

float SqrDistanceSegmentBox(const Vector3& a, const Vector3& b, const ColliderShape& box) {
    // In the box's frame the squared distance along the segment, f(t), is a sum of one squared
    // linear term per axis on which the point lies outside the slab. Between the parameters at
    // which the point crosses a slab face, f is a single convex quadratic; its minimum on each
    // such piece is exact, and the smallest of them is the answer.
    const Vector3 start = ToBoxLocal(a, box);
    const Vector3 direction = ToBoxLocal(b, box) - start;
    // Room for both ends and at most two face crossings on each of three axes.
    float breaks[8];
    int count = 0;
    breaks[count++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(direction[i]) <= degenerate) {
            continue;
        }
        for (float face : {-box.extents[i], box.extents[i]}) {
            const float t = (face - start[i]) / direction[i];
            if (t > 0.0f && t < 1.0f) {
                breaks[count++] = t;
            }
        }
    }
    breaks[count++] = 1.0f;
    // Crossings were gathered axis by axis, so they are sorted along the segment; otherwise
    // neighboring entries would not bound a piece free of crossings.
    for (int i = 1; i < count; ++i) {
        const float value = breaks[i];
        int j = i;
        for (; j > 0 && breaks[j - 1] > value; --j) {
            breaks[j] = breaks[j - 1];
        }
        breaks[j] = value;
    }

    float best = SqrOutside(start, box.extents);
    for (int k = 0; k + 1 < count; ++k) {
        const float t0 = breaks[k];
        const float t1 = breaks[k + 1];
        // No face is crossed within a piece, so its midpoint tells which side of each slab the
        // whole piece lies on.
        const float middle = (t0 + t1) * 0.5f;
        // f(t) = A t^2 + B t + C on this piece; only A and B are needed for the minimum.
        float quadratic = 0.0f;
        float linear = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float coordinate = start[i] + direction[i] * middle;
            float face;
            if (coordinate > box.extents[i]) {
                face = box.extents[i];
            } else if (coordinate < -box.extents[i]) {
                face = -box.extents[i];
            } else {
                continue;
            }
            quadratic += direction[i] * direction[i];
            linear += 2.0f * direction[i] * (start[i] - face);
        }
        float t = t0;
        // A zero quadratic term means f is constant on the piece, and t0 serves. Otherwise the
        // vertex -B / 2A is clamped to the piece: for extents (1, 1, 1) and a segment from (-3, 2,
        // 0) to (1, 2, 0), the first piece has A = 16 and B = -16, so t = 0.5.
        if (quadratic > 0.0f) {
            t = std::clamp(-linear / (2.0f * quadratic), t0, t1);
        }
        best = std::min({best, SqrOutside(start + direction * t, box.extents),
                         SqrOutside(start + direction * t1, box.extents)});
        // A sum of squares cannot go below 0, so the remaining pieces cannot improve on it.
        if (best == 0.0f) {
            break;
        }
    }
    return best;
}

bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b) {
    // The separating-axis test: the face axes of both boxes and their nine cross products.
    // A small bias on the absolute rotation terms keeps near-parallel edge pairs (whose cross
    // products are close to zero) from reporting a false separation.
    constexpr float bias = 1e-6f;
    float rotation[3][3];
    float absolute[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rotation[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absolute[i][j] = std::fabs(rotation[i][j]) + bias;
        }
    }
    // The offset is expressed in a's frame, so the tests below can work from `t` and `rotation`
    // alone.
    const Vector3 offset = b.center - a.center;
    const float t[3] = {glm::dot(offset, a.axes[0]), glm::dot(offset, a.axes[1]),
                        glm::dot(offset, a.axes[2])};
    const Vector3& ea = a.extents;
    const Vector3& eb = b.extents;

    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * absolute[i][0] + eb[1] * absolute[i][1] + eb[2] * absolute[i][2];
        if (std::fabs(t[i]) > ra + rb) {
            return false;
        }
    }
    // The same test on b's face axes, with the offset turned from a's frame onto each of them.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absolute[0][j] + ea[1] * absolute[1][j] + ea[2] * absolute[2][j];
        const float rb = eb[j];
        const float distance = t[0] * rotation[0][j] + t[1] * rotation[1][j] + t[2] * rotation[2][j];
        if (std::fabs(distance) > ra + rb) {
            return false;
        }
    }
    // Each axis is a's axis i crossed with b's axis j. It has no component along i, which is why
    // only i1 and i2 appear for a. It is not normalized, but the distance and both reaches scale
    // alike, so the comparison holds.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absolute[i2][j] + ea[i2] * absolute[i1][j];
            const float rb = eb[j1] * absolute[i][j2] + eb[j2] * absolute[i][j1];
            const float distance = t[i2] * rotation[i1][j] - t[i1] * rotation[i2][j];
            if (std::fabs(distance) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool BoundsOverlap(const ColliderShape& a, const ColliderShape& b) {
    return Intervals(a.boundsMin, a.boundsMax, b.boundsMin, b.boundsMax);
}

bool Overlap(const ColliderShape& a, const ColliderShape& b) {
    const bool aBox = a.kind == ColliderShapeKind::Box;
    const bool bBox = b.kind == ColliderShapeKind::Box;
    if (aBox && bBox) {
        return BoxesOverlap(a, b);
    }
    if (aBox) {
        // The box goes second, as SweptSphereBox takes the round shape first.
        return SweptSphereBox(b, a);
    }
    if (bBox) {
        return SweptSphereBox(a, b);
    }
    // Spheres are capsules of zero length: both cases are a distance between segments.
    const float reach = a.radius + b.radius;
    float sqr;
    if (a.kind == ColliderShapeKind::Sphere && b.kind == ColliderShapeKind::Sphere) {
        const Vector3 gap = a.center - b.center;
        sqr = glm::dot(gap, gap);
    } else if (a.kind == ColliderShapeKind::Sphere) {
        sqr = SqrDistancePointSegment(a.center, b.point0, b.point1);
    } else if (b.kind == ColliderShapeKind::Sphere) {
        sqr = SqrDistancePointSegment(b.center, a.point0, a.point1);
    } else {
        sqr = SqrDistanceSegmentSegment(a.point0, a.point1, b.point0, b.point1);
    }
    return sqr <= reach * reach;
}

} // namespace Engine::Intersection
