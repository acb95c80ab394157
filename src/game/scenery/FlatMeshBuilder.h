#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace Game {

// Collects flat-shaded, vertex-coloured triangles (each with vertices of its own, so every face
// keeps its own normal: the low-poly look) and hands them to a mesh. `Clear` keeps the storage,
// so a mesh rebuilt with the same number of faces allocates nothing.
class FlatMeshBuilder {
public:
    void Reserve(std::size_t triangleCount);
    void Clear();

    // One face; turned so that it winds clockwise seen from the side `outward` points to.
    void Triangle(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c,
                  const Engine::Color& color, const Engine::Vector3& outward);
    // Two faces a-b-c and a-c-d.
    void Quad(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c, const Engine::Vector3& d,
              const Engine::Color& color, const Engine::Vector3& outward);
    // The four sides of a box from the square `bottom` to the square `top`, both corner lists
    // going round the same way; the faces turn away from the box's middle.
    void Sides(const Engine::Vector3 (&bottom)[4], const Engine::Vector3 (&top)[4], const Engine::Color& color);

    // A closed box: those sides and the top and bottom faces.
    void Block(const Engine::Vector3 (&bottom)[4], const Engine::Vector3 (&top)[4], const Engine::Color& color);

    std::size_t triangleCount() const { return _triangles.size() / 3; }
    // Writes the streams (and the bounds) into `mesh`.
    void Into(Engine::Mesh& mesh) const;

private:
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector3> _normals;
    std::vector<Engine::Color> _colors;
    std::vector<int> _triangles;
};

} // namespace Game
