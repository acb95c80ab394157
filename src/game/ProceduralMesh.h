#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace Game {

// Builds a simple shape into the mesh filter on its object when the object is created, so that
// content can give the tube's body, items and markers a mesh without shipping mesh files. The
// mesh belongs to this component; tuning the resolution trades smoothness for triangles.
class ProceduralMesh : public Engine::Script {
public:
    enum class Shape : int { Torus = 0, Sphere = 1, Capsule = 2, Box = 3 };

    const Engine::Mesh& mesh() const { return _mesh; }

    void Fields(Engine::FieldVisitor& visitor) override;

protected:
    void OnCreate() override;

private:
    Shape _shape = Shape::Sphere;
    // Torus: from the centre to the middle of the ring; sphere and capsule: their radius.
    float _radius = 0.5f;
    // Torus: the radius of the ring itself.
    float _innerRadius = 0.2f;
    // Capsule: the length of the straight part between the caps.
    float _height = 1.0f;
    // Box: the full size.
    Engine::Vector3 _size{1.0f, 1.0f, 1.0f};
    // Around the main axis.
    int _segments = 16;
    // Torus: around the ring; sphere: pole to pole; capsule: per cap.
    int _rings = 8;

    Engine::Mesh _mesh;
};

} // namespace Game
