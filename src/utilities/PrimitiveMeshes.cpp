#include "utilities/PrimitiveMeshes.h"

#include "engine/math/Trigonometry.h"
#include "engine/math/Vector.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace Utilities {

namespace {

// Streams of a shape while it is built.
struct Streams {
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;

    // Adds a triangle, turned so that it winds clockwise seen from the side its vertex normals
    // face: then each generator only has to say which vertices make a face.
    void Triangle(int a, int b, int c) {
        const Engine::Vector3& pa = vertices[static_cast<size_t>(a)];
        const Engine::Vector3 facing = Engine::Vec::Cross(vertices[static_cast<size_t>(b)] - pa,
                                                  vertices[static_cast<size_t>(c)] - pa);
        const Engine::Vector3 outward = normals[static_cast<size_t>(a)] + normals[static_cast<size_t>(b)] +
                                        normals[static_cast<size_t>(c)];
        if (Engine::Vec::Dot(facing, outward) < 0.0f) {
            std::swap(b, c);
        }
        triangles.insert(triangles.end(), {a, b, c});
    }

    // A grid of (columns + 1) x (rows + 1) vertices given by `place(u, v, position, normal)` with
    // u and v in [0, 1]; seams get their own vertices so the texture coordinates stay continuous.
    void Grid(int columns, int rows, const std::function<void(float, float, Engine::Vector3&, Engine::Vector3&)>& place) {
        const int first = static_cast<int>(vertices.size());
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                const float u = static_cast<float>(column) / static_cast<float>(columns);
                const float v = static_cast<float>(row) / static_cast<float>(rows);
                Engine::Vector3 position(0.0f);
                Engine::Vector3 normal(0.0f, 1.0f, 0.0f);
                place(u, v, position, normal);
                vertices.push_back(position);
                normals.push_back(normal);
                uv.emplace_back(u, v);
            }
        }
        const int stride = columns + 1;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const int a = first + row * stride + column;
                const int b = a + 1;
                const int c = a + stride;
                const int d = c + 1;
                // Skip the faces that collapse to a point at a pole.
                if (vertices[static_cast<size_t>(a)] != vertices[static_cast<size_t>(b)]) {
                    Triangle(a, b, d);
                }
                if (vertices[static_cast<size_t>(c)] != vertices[static_cast<size_t>(d)]) {
                    Triangle(a, d, c);
                }
            }
        }
    }

    void Into(Engine::Mesh& mesh) const {
        mesh.Clear();
        mesh.SetVertices(vertices);
        mesh.SetNormals(normals);
        mesh.SetUVs(uv);
        mesh.SetTriangles(triangles);
    }
};

constexpr float fullTurn = 2.0f * 3.14159265358979f;

// The outward direction on a sphere at a polar angle from the bottom pole; exact at the poles, so
// that a pole's ring of vertices is one point and its collapsed faces are recognised.
Engine::Vector3 SphereDirection(float around, float polar, bool bottomPole, bool topPole) {
    if (bottomPole || topPole) {
        return Engine::Vector3(0.0f, bottomPole ? -1.0f : 1.0f, 0.0f);
    }
    return Engine::Vector3(Engine::Scalar::Sin(polar) * Engine::Scalar::Sin(around), -Engine::Scalar::Cos(polar), Engine::Scalar::Sin(polar) * Engine::Scalar::Cos(around));
}

} // namespace

void PrimitiveMeshes::Torus(Engine::Mesh& mesh, float majorRadius, float minorRadius, int rings, int sides) {
    Streams streams;
    streams.Grid(std::max(rings, 3), std::max(sides, 3), [&](float u, float v, Engine::Vector3& p, Engine::Vector3& n) {
        const float around = u * fullTurn;
        const float tube = v * fullTurn;
        const Engine::Vector3 outward(Engine::Scalar::Sin(around), 0.0f, Engine::Scalar::Cos(around));
        n = outward * Engine::Scalar::Cos(tube) + Engine::Vector3(0.0f, Engine::Scalar::Sin(tube), 0.0f);
        p = outward * majorRadius + n * minorRadius;
    });
    streams.Into(mesh);
}

void PrimitiveMeshes::Sphere(Engine::Mesh& mesh, float radius, int rings, int segments) {
    Streams streams;
    streams.Grid(std::max(segments, 3), std::max(rings, 2), [&](float u, float v, Engine::Vector3& p, Engine::Vector3& n) {
        const float around = u * fullTurn;
        n = SphereDirection(around, v * fullTurn * 0.5f, v == 0.0f, v == 1.0f);
        p = n * radius;
    });
    streams.Into(mesh);
}

void PrimitiveMeshes::Capsule(Engine::Mesh& mesh, float radius, float cylinderHeight, int capRings, int segments) {
    // One grid from the bottom pole to the top pole: capRings bands up the lower cap, one band of
    // cylinder, capRings bands up the upper cap.
    const int caps = std::max(capRings, 1);
    const int rows = 2 * caps + 1;
    const float half = cylinderHeight * 0.5f;
    Streams streams;
    streams.Grid(std::max(segments, 3), rows, [&](float u, float v, Engine::Vector3& p, Engine::Vector3& n) {
        const float around = u * fullTurn;
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        // The polar angle of the row's ring on its cap, 0 at the bottom pole to pi at the top one.
        const int capRow = row <= caps ? row : row - 1;
        const float polar = static_cast<float>(capRow) / static_cast<float>(2 * caps) * fullTurn * 0.5f;
        n = SphereDirection(around, polar, row == 0, row == rows);
        p = n * radius + Engine::Vector3(0.0f, row <= caps ? -half : half, 0.0f);
    });
    streams.Into(mesh);
}

void PrimitiveMeshes::Cylinder(Engine::Mesh& mesh, float bottomRadius, float topRadius, float height, int segments) {
    const int sides = std::max(segments, 3);
    const float half = height * 0.5f;
    const Engine::Vector3 up(0.0f, 1.0f, 0.0f);
    const auto around = [&](int side) {
        const float angle = static_cast<float>(side) / static_cast<float>(sides) * fullTurn;
        return Engine::Vector3(Engine::Scalar::Sin(angle), 0.0f, Engine::Scalar::Cos(angle));
    };
    Streams streams;
    const auto add = [&](const Engine::Vector3& position, const Engine::Vector3& normal, float u, float v) {
        streams.vertices.push_back(position);
        streams.normals.push_back(normal);
        streams.uv.emplace_back(u, v);
        return static_cast<int>(streams.vertices.size()) - 1;
    };
    for (int side = 0; side < sides; ++side) {
        const Engine::Vector3 from = around(side);
        const Engine::Vector3 to = around(side + 1);
        // The face's plane holds its edge along the ring and the slant through the edges' middles.
        const Engine::Vector3 middle = Engine::Vec::Normalize(from + to);
        const float inset = Engine::Vec::Dot(from, middle);
        const Engine::Vector3 normal =
            Engine::Vec::Normalize(middle * height + up * ((bottomRadius - topRadius) * inset));
        const float u0 = static_cast<float>(side) / static_cast<float>(sides);
        const float u1 = static_cast<float>(side + 1) / static_cast<float>(sides);
        const int a = add(from * bottomRadius - up * half, normal, u0, 0.0f);
        const int b = add(to * bottomRadius - up * half, normal, u1, 0.0f);
        const int c = add(from * topRadius + up * half, normal, u0, 1.0f);
        const int d = add(to * topRadius + up * half, normal, u1, 1.0f);
        if (bottomRadius > 0.0f) {
            streams.Triangle(a, b, d);
        }
        if (topRadius > 0.0f) {
            streams.Triangle(a, d, c);
        }
    }
    for (const float end : {-1.0f, 1.0f}) {
        const float radius = end < 0.0f ? bottomRadius : topRadius;
        if (radius <= 0.0f) {
            continue;
        }
        const Engine::Vector3 normal = up * end;
        const int centre = add(up * (half * end), normal, 0.5f, 0.5f);
        const int first = static_cast<int>(streams.vertices.size());
        for (int side = 0; side < sides; ++side) {
            const Engine::Vector3 direction = around(side);
            add(direction * radius + up * (half * end), normal, direction.x * 0.5f + 0.5f, direction.z * 0.5f + 0.5f);
        }
        for (int side = 0; side < sides; ++side) {
            streams.Triangle(centre, first + side, first + (side + 1) % sides);
        }
    }
    streams.Into(mesh);
}

void PrimitiveMeshes::Box(Engine::Mesh& mesh, const Engine::Vector3& size) {
    Streams streams;
    const Engine::Vector3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Engine::Vector3 normal(0.0f);
            normal[axis] = side;
            const int uAxis = (axis + 1) % 3;
            const int vAxis = (axis + 2) % 3;
            const int first = static_cast<int>(streams.vertices.size());
            for (int corner = 0; corner < 4; ++corner) {
                const float cu = (corner & 1) != 0 ? 1.0f : -1.0f;
                const float cv = (corner & 2) != 0 ? 1.0f : -1.0f;
                Engine::Vector3 p(0.0f);
                p[axis] = side * half[axis];
                p[uAxis] = cu * half[uAxis];
                p[vAxis] = cv * half[vAxis];
                streams.vertices.push_back(p);
                streams.normals.push_back(normal);
                streams.uv.emplace_back(cu * 0.5f + 0.5f, cv * 0.5f + 0.5f);
            }
            streams.Triangle(first, first + 1, first + 3);
            streams.Triangle(first, first + 3, first + 2);
        }
    }
    streams.Into(mesh);
}

} // namespace Utilities
