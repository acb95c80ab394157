#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace Utilities {

struct Sphere {
    Engine::Vector3 position{0.0f};
    float radius = 0.0f;

    Sphere() = default;
    Sphere(const Engine::Vector3& spherePosition, float sphereRadius)
        : position(spherePosition), radius(sphereRadius) {}

    // Whether the infinite line through the ray's origin along its direction comes within radius of
    // position. The hit need not lie between the origin and origin + direction * distance, nor in
    // front of the origin.
    static bool Raycast(const Engine::Ray& ray, float distance, const Engine::Vector3& position,
                        float radius);
    bool Raycast(const Engine::Ray& ray, float distance) const;
};

} // namespace Utilities
