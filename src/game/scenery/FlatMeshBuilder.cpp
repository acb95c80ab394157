/*
 * Gathers faces into parallel streams, with three fresh vertices for each triangle, and copies
 * them into a mesh at the end. Every shape passes through Triangle, which settles winding and
 * normal from the outward hint, so callers need not care which way round their corners go.
 */
#include "game/scenery/FlatMeshBuilder.h"

namespace Game {

using Engine::Vector3;

void FlatMeshBuilder::Reserve(std::size_t triangleCount) {
    _vertices.reserve(triangleCount * 3);
    _normals.reserve(triangleCount * 3);
    _colors.reserve(triangleCount * 3);
    _triangles.reserve(triangleCount * 3);
}

void FlatMeshBuilder::Clear() {
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    _triangles.clear();
}

void FlatMeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Engine::Color& color,
                               const Vector3& outward) {
    // With a at the origin, b at (1, 0, 0) and c at (0, 0, 1) the cross product is (0, -1, 0). If
    // outward is up, the dot product is -1, so b and c swap and the normal becomes (0, 1, 0).
    Vector3 facing = Engine::Vec::Cross(b - a, c - a);
    const bool flip = Engine::Vec::Dot(facing, outward) < 0.0f;
    if (flip) {
        facing = -facing;
    }
    // A face with no area still takes its place, so the counts stay the same from build to build.
    const Vector3 normal = Engine::Vec::SqrMagnitude(facing) > 0.0f ? Engine::Vec::Normalize(facing) : outward;
    const int first = static_cast<int>(_vertices.size());
    _vertices.push_back(a);
    _vertices.push_back(flip ? c : b);
    _vertices.push_back(flip ? b : c);
    for (int i = 0; i < 3; ++i) {
        _normals.push_back(normal);
        _colors.push_back(color);
        _triangles.push_back(first + i);
    }
}

void FlatMeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                           const Engine::Color& color, const Vector3& outward) {
    Triangle(a, b, c, color, outward);
    Triangle(a, c, d, color, outward);
}

void FlatMeshBuilder::Sides(const Vector3 (&bottom)[4], const Vector3 (&top)[4], const Engine::Color& color) {
    Vector3 centre(0.0f);
    for (int i = 0; i < 4; ++i) {
        centre += bottom[i] + top[i];
    }
    // Eight corners were summed, so an eighth gives their mean.
    centre *= 0.125f;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const Vector3 middle = (bottom[i] + bottom[j] + top[i] + top[j]) * 0.25f;
        Quad(bottom[i], bottom[j], top[j], top[i], color, middle - centre);
    }
}

void FlatMeshBuilder::Block(const Vector3 (&bottom)[4], const Vector3 (&top)[4], const Engine::Color& color) {
    Sides(bottom, top, color);
    // The caps take the y axis as their hint, so the box has to stand upright, with top above
    // bottom.
    Quad(top[0], top[1], top[2], top[3], color, Vector3(0.0f, 1.0f, 0.0f));
    Quad(bottom[0], bottom[1], bottom[2], bottom[3], color, Vector3(0.0f, -1.0f, 0.0f));
}

void FlatMeshBuilder::Into(Engine::Mesh& mesh) const {
    mesh.SetVertices(_vertices);
    mesh.SetNormals(_normals);
    mesh.SetColors(_colors);
    mesh.SetTriangles(_triangles);
    mesh.RecalculateBounds();
}

} // namespace Game
